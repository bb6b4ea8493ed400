/*
 * Builds a yes/no dialog and writes the player's choice into a session shared with the caller.
 * UI_OK_Button's yes and no events lead to Answer, which records the choice and destroys the
 * dialog. The dialog holds the session only weakly: when the caller drops it, Update removes the
 * dialog, and when the dialog goes away unanswered, OnDestroy records GONE so that a waiting
 * caller can continue.
 */
#include "services/ReviewDialog.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "table/LayoutKit.h"
#include "table/UI_OK_Button.h"

namespace {

engine::Button& AddButton(engine::GameObject& row, const char* name, float anchorX, const char* caption,
                          engine::Color color) {
    engine::GameObject& object = engine::GameObject::Create(name, &row);
    // Both anchors are the same point, so the size delta alone sets the button's size.
    object.rect().SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    object.rect().SetSizeDelta({340, 140});
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = 28.0f;
    auto& button = object.AddComponent<engine::Button>();

    engine::GameObject& label = engine::GameObject::Create("Text", &object);
    label.rect().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.text = caption;
    text.fontSize = 52;
    text.bold = true;
    text.color = engine::Color::White();
    return button;
}

}  // namespace

UI_OK_Button& ReviewDialog::Build(const std::shared_ptr<Session>& session) {
    engine::GameObject& root = engine::GameObject::Create(OBJECT_NAME);
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    auto& self = root.AddComponent<ReviewDialog>();
    // Stored as a weak pointer, so an open dialog does not keep an abandoned session alive.
    self.m_session = session;

    // A dimmed backdrop takes the taps that miss the dialog.
    table_layout::ScreenCover("Backdrop", root, {0, 0, 0, 0.55f}, true);

    engine::GameObject& panel = engine::GameObject::Create("Panel", &root);
    panel.rect().SetSizeDelta({900, 620});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.color = {0.98f, 0.96f, 0.9f, 1.0f};
    panelImage.cornerRadius = 40.0f;

    engine::GameObject& message = engine::GameObject::Create("Text", &panel);
    message.rect().SetAnchors({0.06f, 0.38f}, {0.94f, 0.94f});
    // With the anchors apart, a zero delta makes the text fill the area between them: 0.88 of the
    // panel's 900 units, or 792 wide.
    message.rect().SetSizeDelta({0, 0});
    auto& text = message.AddComponent<engine::Text>();
    text.fontSize = 48;
    text.color = {0.2f, 0.16f, 0.12f, 1.0f};

    engine::GameObject& row = engine::GameObject::Create("Panel", &panel);
    row.rect().SetAnchors({0.0f, 0.05f}, {1.0f, 0.33f});
    row.rect().SetSizeDelta({0, 0});
    // The centres lie 0.44 * 900 = 396 units apart, which leaves 56 between two buttons 340 wide.
    AddButton(row, "Yes", 0.28f, "レビューする", {0.85f, 0.45f, 0.15f, 1.0f});
    AddButton(row, "No", 0.72f, "あとで", {0.5f, 0.5f, 0.5f, 1.0f});

    auto& dialog = root.AddComponent<UI_OK_Button>();
    // The buttons are the root's descendants: the root outlives their listeners.
    dialog.GetClickYesEvent().AddListener([&root] {
        if (auto* d = root.GetComponent<ReviewDialog>()) d->Answer(E_ANSWER::YES);
    });
    dialog.GetClickNoEvent().AddListener([&root] {
        if (auto* d = root.GetComponent<ReviewDialog>()) d->Answer(E_ANSWER::NO);
    });
    dialog.SetMessage(
        "「スピード」を楽しんでいただけていますか？\nよろしければストアでレビューをお願いします。");
    dialog.SetButton(true, true);
    return dialog;
}

void ReviewDialog::Answer(E_ANSWER answer) {
    auto session = m_session.lock();
    if (!session || session->answer != E_ANSWER::NONE) return;  // e.g. a second tap in the same frame
    // Written before the destruction, so OnDestroy finds an answer and does not replace it with
    // GONE.
    session->answer = answer;
    engine::GameObject::Destroy(&gameObject());
}

// Checked on every update because an expiring weak pointer notifies nobody.
void ReviewDialog::Update() {
    // Nobody waits any more (the request was stopped with its screen).
    if (m_session.expired()) engine::GameObject::Destroy(&gameObject());
}

void ReviewDialog::OnDestroy() {
    // A session that has already ended is skipped, and a YES or NO is kept.
    if (auto session = m_session.lock(); session && session->answer == E_ANSWER::NONE)
        session->answer = E_ANSWER::GONE;
}
