/*
 * Builds a banner strip from engine widgets on the first Load that is allowed to succeed, then
 * only switches its root on or off. Such a Load, Show and Hide all go through Refresh, which
 * activates the root when the banner is both loaded and shown, so a Hide before Load keeps the new
 * strip hidden. OverlayLink clears m_root if the object goes away by itself, and a later Load then
 * builds another.
 */
#include "services/HouseBannerAd.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "services/OverlayLink.h"

namespace {

// The result serves as both anchor and pivot, which keeps the strip flush with its edge or corner:
// Top gives {0.5, 1}, the middle of the upper edge.
engine::Vector2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

HouseBannerAd::HouseBannerAd(AdSize size, AdPosition position, bool available)
    : m_size(size),
      m_position(position),
      m_available(available),
      m_self(std::make_shared<HouseBannerAd*>(this)) {}

// m_self goes first, so a tap handler that still exists finds its weak pointer expired.
HouseBannerAd::~HouseBannerAd() {
    m_self.reset();
    OverlayLink::DestroyRoot(m_root);
}

void HouseBannerAd::Build() {
    OverlayLink::MakeRoot(m_root, OBJECT_NAME, SORTING_ORDER);

    engine::GameObject& strip = engine::GameObject::Create("Banner", m_root);
    const engine::Vector2 anchor = AnchorOf(m_position);
    strip.rect().SetAnchors(anchor, anchor);
    strip.rect().SetPivot(anchor);
    // A 320-point banner becomes 320 * 3 = 960 units wide; anything wider than the canvas is cut
    // to kReferenceWidth.
    const float width = m_size.fullWidth ? engine::kReferenceWidth
                                         : std::min(engine::kReferenceWidth, m_size.width * PIXELS_PER_POINT);
    strip.rect().SetSizeDelta({width, m_size.height * PIXELS_PER_POINT});
    auto& background = strip.AddComponent<engine::Image>();
    background.color = {0.13f, 0.42f, 0.25f, 1.0f};
    auto& button = strip.AddComponent<engine::Button>();
    button.onClick.AddListener([self = std::weak_ptr<HouseBannerAd*>(m_self)] {
        if (auto alive = self.lock()) (*alive)->onClicked.Invoke();
    });

    engine::GameObject& label = engine::GameObject::Create("Text", &strip);
    label.rect().Stretch();
    label.rect().SetSizeDelta({-24, -12});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "スピード ─ 友だちと２人対戦で遊ぼう！";
    text.fontSize = 44;
    text.minFontSize = 16;
    text.bold = true;
}

void HouseBannerAd::Load() {
    if (!m_available) {
        onFailedToLoad.Invoke();
        return;
    }
    if (!m_root) Build();
    m_loaded = true;
    // Done before onLoaded, so its listeners already see the final visibility.
    Refresh();
    onLoaded.Invoke();
}

void HouseBannerAd::Show() {
    m_shown = true;
    Refresh();
}

void HouseBannerAd::Hide() {
    m_shown = false;
    Refresh();
}

bool HouseBannerAd::IsVisible() const {
    return m_root && m_root->activeSelf();
}

void HouseBannerAd::Refresh() {
    if (m_root) m_root->SetActive(m_loaded && m_shown);
}
