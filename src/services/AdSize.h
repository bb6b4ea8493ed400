#pragma once

// A banner's size in density-independent points (a phone is about 360 wide).
// Full-width sizes stretch across the screen at the given height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    bool operator==(const AdSize&) const = default;

    static constexpr AdSize Banner() { return {320, 50, false}; }
    static constexpr AdSize MediumRectangle() { return {300, 250, false}; }
    static constexpr AdSize IABBanner() { return {468, 60, false}; }
    static constexpr AdSize Leaderboard() { return {728, 90, false}; }
    static constexpr AdSize SmartBanner() { return {0, 50, true}; }
    // The anchored adaptive size at the full width of the screen, whose height
    // follows the screen: a sixth of the width in points, within 50..90.
    static AdSize AnchoredAdaptive(int screenWidthPoints) {
        int h = screenWidthPoints / 6;
        h = h < 50 ? 50 : (h > 90 ? 90 : h);
        return {screenWidthPoints, h, true};
    }
};
