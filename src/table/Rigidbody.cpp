/*
 * Moves and turns the object by speed times frame time while awake; Sleep also clears both
 * velocities, so WakeUp alone does not resume the motion.
 */
#include "table/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

void Rigidbody::Sleep() {
    m_bSleeping = true;
    velocity = {};
    angularVelocity = {};
}

void Rigidbody::Update() {
    if (m_bSleeping) return;
    const float dt = engine::Time::deltaTime();
    auto& rect = rectTransform();
    rect.SetLocalPosition(rect.localPosition() + velocity * dt);
    rect.SetLocalRotationY(rect.localRotationY() + angularVelocity.y * dt);
}
