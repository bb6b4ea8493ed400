/*
 * Changes single coordinates of an object's world position, local position or local scale. The
 * public X, Y and Z setters pass an axis number to a helper, which reads the whole vector into a
 * shared static, overwrites one part through Axis and writes it back. Since the static is reused
 * by every setter, its content means nothing between calls.
 */
#include "table/EX_Transform.h"

#include "engine/GameObject.h"

engine::Vector3 EX_Transform::vector{};

float& EX_Transform::Axis(int axis) {
    // Any number other than 0 or 1 selects z. The result refers into the shared vector, so
    // assigning to it changes the value about to be written back.
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

void EX_Transform::SetPositionAxis(engine::RectTransform& t, int axis, float v) {
    // World position, unlike SetLPositionAxis, which works relative to the parent.
    vector = t.position();
    Axis(axis) = v;
    t.SetPosition(vector);
}

void EX_Transform::SetLPositionAxis(engine::RectTransform& t, int axis, float v) {
    vector = t.localPosition();
    Axis(axis) = v;
    t.SetLocalPosition(vector);
}

void EX_Transform::SetLScaleAxis(engine::RectTransform& t, int axis, float v) {
    vector = t.localScale();
    Axis(axis) = v;
    t.SetLocalScale(vector);
}

void EX_Transform::SetPositionX(engine::RectTransform& t, float v) {
    SetPositionAxis(t, 0, v);
}
void EX_Transform::SetPositionY(engine::RectTransform& t, float v) {
    SetPositionAxis(t, 1, v);
}
void EX_Transform::SetPositionZ(engine::RectTransform& t, float v) {
    SetPositionAxis(t, 2, v);
}
void EX_Transform::SetLPositionX(engine::RectTransform& t, float v) {
    SetLPositionAxis(t, 0, v);
}
void EX_Transform::SetLPositionY(engine::RectTransform& t, float v) {
    SetLPositionAxis(t, 1, v);
}
void EX_Transform::SetLPositionZ(engine::RectTransform& t, float v) {
    SetLPositionAxis(t, 2, v);
}
void EX_Transform::SetLScaleX(engine::RectTransform& t, float v) {
    SetLScaleAxis(t, 0, v);
}
void EX_Transform::SetLScaleY(engine::RectTransform& t, float v) {
    SetLScaleAxis(t, 1, v);
}
void EX_Transform::SetLScaleZ(engine::RectTransform& t, float v) {
    SetLScaleAxis(t, 2, v);
}

void EX_Transform::SetLScale(engine::RectTransform& t, float x, float y, float z) {
    // All three parts are replaced, so the old scale need not be read first.
    vector = {x, y, z};
    t.SetLocalScale(vector);
}

void EX_Transform::SetLScale(engine::RectTransform& t, float xyz) {
    SetLScale(t, xyz, xyz, xyz);
}

float EX_Transform::GetUniformLScale(const engine::RectTransform& t) {
    // Reads x alone, which stands for the whole scale only while all axes are equal, as the
    // single-value SetLScale leaves them.
    return t.localScale().x;
}

float EX_Transform::GetUniformLossyScale(const engine::RectTransform& t) {
    return t.lossyScale().x;
}

void EX_Transform::DestroyChildren(engine::RectTransform& t) {
    engine::GameObject& owner = t.gameObject();
    // Destroyed children stay in the list until the end of the frame, so the count and the indices
    // hold while the loop runs.
    for (int i = 0; i < owner.childCount(); ++i)
        engine::GameObject::Destroy(owner.GetChild(i));
}
