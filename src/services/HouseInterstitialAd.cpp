/*
 * Shows a full-screen panel built from engine widgets and takes it away on a tap. Show spends the
 * single use, builds the panel and raises onOpened, then onImpressionRecorded; a tap leads to
 * Close, which removes the panel and raises onClosed. If the overlay goes away by other means,
 * OverlayLink only clears m_root and onClosed is not raised.
 */
#include "services/HouseInterstitialAd.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "services/OverlayLink.h"
#include "table/LayoutKit.h"

namespace {

constexpr engine::Color kPanel{0.05f, 0.27f, 0.16f, 1.0f};

engine::Text& AddText(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, const char* content, int size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.rect().SetAnchors(anchorMin, anchorMax);
    object.rect().SetSizeDelta({0, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.text = content;
    text.fontSize = size;
    text.color = engine::Color::White();
    return text;
}

}  // namespace

HouseInterstitialAd::HouseInterstitialAd() : m_self(std::make_shared<HouseInterstitialAd*>(this)) {}

HouseInterstitialAd::~HouseInterstitialAd() {
    // Expires the weak pointer in the tap handler before the panel that holds the handler is
    // destroyed.
    m_self.reset();
    OverlayLink::DestroyRoot(m_root);
}

void HouseInterstitialAd::Build() {
    OverlayLink::MakeRoot(m_root, OBJECT_NAME, SORTING_ORDER);

    // The panel covers the whole canvas and takes every tap below it.
    engine::GameObject& panel = engine::GameObject::Create("Panel", m_root);
    panel.rect().Stretch();
    panel.AddComponent<engine::Image>().color = kPanel;
    panel.AddComponent<engine::Button>().onClick.AddListener(
        [self = std::weak_ptr<HouseInterstitialAd*>(m_self)] {
            if (auto alive = self.lock()) (*alive)->Close();
        });
    // The same colour over the rest of the screen; its taps reach the panel's button.
    table_layout::ScreenCover("Backdrop", panel, kPanel, true);

    AddText(panel, "Title", {0.05f, 0.62f}, {0.95f, 0.75f}, "スピード", 140).bold = true;
    AddText(panel, "Body", {0.08f, 0.40f}, {0.92f, 0.60f},
            "１台で２人対戦！\n友だちや家族と、どちらが速いか勝負しよう。", 60);
    AddText(panel, "Close", {0.1f, 0.08f}, {0.9f, 0.14f}, "タップして閉じる", 44).color = {1, 1, 1, 0.7f};
}

void HouseInterstitialAd::Show() {
    if (!CanShowAd()) {
        onFailedToShow.Invoke();
        return;
    }
    // Set before the events, so a listener that calls Show again gets onFailedToShow, not a second
    // panel.
    m_used = true;
    Build();
    onOpened.Invoke();
    onImpressionRecorded.Invoke();
}

void HouseInterstitialAd::Close() {
    // DestroyRoot leaves m_root null, so a repeated tap stops here and onClosed is raised once per
    // showing.
    if (!m_root) return;
    OverlayLink::DestroyRoot(m_root);
    onClosed.Invoke();
}
