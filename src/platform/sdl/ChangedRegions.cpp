#include "platform/sdl/ChangedRegions.h"

#include <cmath>
#include <unordered_map>

namespace sdl {

namespace {

// An object's screen box in window pixels (top-left origin), grown a little
// for outlines and rounding.
SDL_Rect PixelBox(const engine::Rect& box, int screenHeight) {
    constexpr int kPad = 4;
    const int x0 = static_cast<int>(std::floor(box.x)) - kPad;
    const int x1 = static_cast<int>(std::ceil(box.x + box.width)) + kPad;
    const int y0 = screenHeight - static_cast<int>(std::ceil(box.y + box.height)) - kPad;
    const int y1 = screenHeight - static_cast<int>(std::floor(box.y)) + kPad;
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// Adds a part, on screen only; parts whose surrounding rectangle costs little
// more than the two of them become that rectangle. Parts may overlap: each is
// drawn again whole, so the pixels they share come out right either way.
void Add(std::vector<SDL_Rect>& regions, const SDL_Rect& screen, SDL_Rect part) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&part, &screen, &r)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            SDL_Rect both{};
            SDL_UnionRect(&*it, &r, &both);
            if (Area(both) <= Area(*it) + Area(r) + ChangedRegions::kMergeSlack) {
                r = both;
                regions.erase(it);
                merged = true;
                break;
            }
        }
    }
    regions.push_back(r);
}

}  // namespace

bool ChangedRegions::Find(const FramePrints& shown, const FramePrints& now,
                          const std::vector<SDL_Rect>& alsoRedraw, std::vector<SDL_Rect>& regions) {
    regions.clear();
    if (now.width != shown.width || now.height != shown.height) return false;
    const SDL_Rect screen{0, 0, now.width, now.height};
    for (const auto& part : alsoRedraw)
        Add(regions, screen, part);

    // Where each object was drawn, by identity.
    std::unordered_map<const engine::GameObject*, std::size_t> shownAt;
    shownAt.reserve(shown.objects.size());
    for (std::size_t i = 0; i < shown.objects.size(); ++i)
        shownAt.emplace(shown.objects[i].object, i);
    std::vector<bool> kept(shown.objects.size(), false);
    // An object drawn in another order relative to those before it may now
    // cover them or be covered where they overlap: it counts as changed.
    std::size_t lastKept = 0;
    bool anyKept = false;
    for (const auto& o : now.objects) {
        auto it = shownAt.find(o.object);
        if (it == shownAt.end() || kept[it->second]) {
            Add(regions, screen, PixelBox(o.box, now.height));
        } else {
            const std::size_t i = it->second;
            kept[i] = true;
            const bool inOrder = !anyKept || i > lastKept;
            if (!inOrder || shown.objects[i].hash != o.hash || !(shown.objects[i].box == o.box)) {
                Add(regions, screen, PixelBox(shown.objects[i].box, now.height));
                Add(regions, screen, PixelBox(o.box, now.height));
            }
            if (inOrder) {
                lastKept = i;
                anyKept = true;
            }
        }
        if (regions.size() > kMaxRegions) return false;
    }
    for (std::size_t i = 0; i < shown.objects.size(); ++i) {
        if (!kept[i]) Add(regions, screen, PixelBox(shown.objects[i].box, now.height));
        if (regions.size() > kMaxRegions) return false;
    }
    if (regions.empty()) return false;
    double area = 0.0;
    for (const auto& r : regions)
        area += static_cast<double>(Area(r));
    return area <= kMaxShare * static_cast<double>(now.width) * now.height;
}

}  // namespace sdl
