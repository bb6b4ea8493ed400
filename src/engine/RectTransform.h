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

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    float localRotationY = 0.0f;  // degrees
    float localPositionZ = 0.0f;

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
        return {anchorMin,    anchorMax,      pivot,    anchoredPosition, sizeDelta,  localScale.x,
                localScale.y, localRotationY, m_isRoot, m_rootCenter,     m_rootSize, m_rootScale};
    }

    // Convenience setters used by scene builders.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    // Set by the canvas each frame for a root canvas object.
    void SetRootPlacement(Vector2 worldCenter, float scale, Vector2 size);

private:
    friend class GameObject;
    GameObject* m_owner;
    bool m_isRoot = false;
    Vector2 m_rootCenter{0, 0};
    float m_rootScale = 1.0f;
    Vector2 m_rootSize{0, 0};

    Vector2 ParentRectSize() const;
    float LocalScaleXWithTurn() const;
    float ScaleX() const { return m_isRoot ? m_rootScale : LocalScaleXWithTurn(); }
    float ScaleY() const { return m_isRoot ? m_rootScale : localScale.y; }
    Rect RectIn(Vector2 parentSize) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    Vector2 ToLocal(Vector2 inParent, Vector3 localPosition) const;
    // This box and its ancestors up to the root, with their resolved boxes;
    // 0 when the tree is deeper than kMaxChain.
    static constexpr int kMaxChain = 32;
    int Chain(const RectTransform* (&chain)[kMaxChain], Rect (&rects)[kMaxChain]) const;
};

}  // namespace engine
