/*
 * Hands the whole owning object to the engine for destruction.
 */
#include "foundation/FindObject.h"

void FindObject::Delete() {
    engine::GameObject::Destroy(&gameObject());
}
