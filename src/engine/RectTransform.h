#pragma once

#include <cstdint>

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
    // A setter that changes nothing leaves the box's resolved place as it is.
    void SetAnchorMin(Vector2 anchor) { Assign(m_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Assign(m_anchorMax, anchor); }
    void SetPivot(Vector2 pivot) {
        if (m_isRoot && !Same(m_pivot, pivot)) ++s_rootEdits;
        Assign(m_pivot, pivot);
    }
    void SetAnchoredPosition(Vector2 position) { Assign(m_anchoredPosition, position); }
    void SetSizeDelta(Vector2 size) { Assign(m_sizeDelta, size); }
    void SetLocalScale(Vector3 scale) { Assign(m_localScale, scale); }
    void SetLocalRotationY(float degrees) { Assign(m_localRotationY, degrees); }
    void SetLocalPositionZ(float z) { Assign(m_localPositionZ, z); }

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

    // Changes whenever this box's place on the screen may have changed since
    // it was last asked: a change of its own or an ancestor's layout, its
    // parent or a root placement. Equal numbers mean an equal WorldRect.
    std::uint64_t placeVersion() const {
        Resolve();
        return m_resolvedAt;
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

    // Counts the changes to any root box's placement or pivot, in every
    // world: equal counts mean every root stands where it was placed.
    static std::uint64_t rootEdits() { return s_rootEdits; }

    // Set by the canvas each frame for a root canvas object.
    void SetRootPlacement(Vector2 worldCenter, float scale, Vector2 size) {
        if (m_isRoot && Same(m_rootCenter, worldCenter) && Same(m_rootScale, scale) &&
            Same(m_rootSize, size) && Same(m_pivot, Vector2{0.5f, 0.5f}))
            return;
        PlaceAsRoot(worldCenter, scale, size);
    }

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

    // The box resolved against its parent, kept until it or an ancestor
    // changes. A box whose place is stale has every descendant stale too, so
    // marking one stops where the subtree is stale already.
    struct Resolved {
        const RectTransform* parent = nullptr;
        Rect rect;              // in its own local space
        Vector3 localPosition;  // of the pivot, in the parent's local space
        float scaleX = 1.0f;    // with the turn about the vertical axis
        float scaleY = 1.0f;
        Vector2 position;  // of the pivot, in world space
        Rect worldRect;
        bool positionKept = false;
        bool worldRectKept = false;
    };
    mutable Resolved m_resolved;
    mutable bool m_stale = true;
    mutable std::uint64_t m_resolvedAt = 0;
    static inline std::uint64_t s_resolutions = 0;
    static inline std::uint64_t s_rootEdits = 0;

    // Compared bit for bit: a zero of the other sign or a different NaN is a
    // change, so what is kept is always what would be computed.
    template <typename T>
    static bool Same(const T& a, const T& b) {
        return SameBits(a, b);
    }
    template <typename T>
    void Assign(T& field, T value) {
        if (Same(field, value)) return;
        field = value;
        MarkStale();
    }
    void PlaceAsRoot(Vector2 worldCenter, float scale, Vector2 size);
    // This box and everything under it must be resolved again.
    void MarkStale();
    // Called when the box was moved to another parent.
    void ParentChanged() { MarkStale(); }
    void Resolve() const {
        if (m_stale) ResolveNow();
    }
    void ResolveNow() const;
    float LocalScaleXWithTurn() const;
    Rect RectIn(Vector2 parentSize) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    Vector2 ToLocal(Vector2 inParent) const;
    Vector2 WorldToLocalResolved(Vector2 world) const;
};

}  // namespace engine
