#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// The layout box every scene object has: anchors inside the parent's box, a
// pivot, an anchored position and a size delta, a local scale and a rotation
// about the vertical axis (a card turning shows as its width shrinking).
// World space is screen pixels, origin at the bottom left.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : m_owner(&owner) {}

    // What the box is made from, resolved against the parent's box.
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector3 localScale() const { return m_localScale; }
    float localRotationY() const { return m_localRotationY; }  // degrees
    float localPositionZ() const { return m_localPositionZ; }
    void SetAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    void SetAnchoredPosition(Vector2 position) { m_anchoredPosition = position; }
    void SetSizeDelta(Vector2 size) { m_sizeDelta = size; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }
    void SetLocalRotationY(float degrees) { m_localRotationY = degrees; }
    void SetLocalPositionZ(float z) { m_localPositionZ = z; }

    GameObject& gameObject() const { return *m_owner; }
    RectTransform* parent() const;

    // The box in its own local space (relative to its pivot).
    Rect rect() const;
    // Position of the pivot in the parent's local space.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    // Position of the pivot in world space (screen pixels).
    Vector3 position() const;
    void SetPosition(Vector3 position);
    // Scale from local units to screen pixels (x includes the turn about the vertical axis).
    Vector2 lossyScale() const;

    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;
    // The box's rectangle in screen pixels (unrotated extent).
    Rect WorldRect() const;

    // Everything of this box that its place on the screen is made from, given
    // its parent's: equal inputs all the way up mean an equal WorldRect.
    struct Inputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scaleX = 0.0f, scaleY = 0.0f, rotationY = 0.0f;
        bool isRoot = false;
        Vector2 rootCenter, rootSize;
        float rootScale = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const {
        return {m_anchorMin,    m_anchorMax,      m_pivot,  m_anchoredPosition, m_sizeDelta, m_localScale.x,
                m_localScale.y, m_localRotationY, m_isRoot, m_rootCenter,       m_rootSize,  m_rootScale};
    }

    // Convenience setters used by scene builders.
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        SetSizeDelta({0, 0});
        SetAnchoredPosition({0, 0});
    }

    // Set by the canvas each frame for a root canvas object.
    void SetRootPlacement(Vector2 worldCenter, float scale, Vector2 size);

private:
    friend class GameObject;
    GameObject* m_owner;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    float m_localRotationY = 0.0f;
    float m_localPositionZ = 0.0f;
    bool m_isRoot = false;
    Vector2 m_rootCenter{0, 0};
    float m_rootScale = 1.0f;
    Vector2 m_rootSize{0, 0};

    Vector2 ParentRectSize() const;
    float LocalScaleXWithTurn() const;
    float ScaleX() const { return m_isRoot ? m_rootScale : LocalScaleXWithTurn(); }
    float ScaleY() const { return m_isRoot ? m_rootScale : m_localScale.y; }
    Rect RectIn(Vector2 parentSize) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    Vector2 ToLocal(Vector2 inParent, Vector3 localPosition) const;
    // This box and its ancestors up to the root, with their resolved boxes;
    // 0 when the tree is deeper than kMaxChain.
    static constexpr int kMaxChain = 32;
    int Chain(const RectTransform* (&chain)[kMaxChain], Rect (&rects)[kMaxChain]) const;
};

}  // namespace engine
