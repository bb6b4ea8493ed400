/*
 * Assembles the screens' boxes, texts, panels and buttons from engine objects. MakeScreen sets up
 * canvas, felt and safe area; scene builders then hang their parts on the safe area, and parts
 * with a fixed size get their position from MakeObject. Later siblings are drawn over earlier
 * ones, so shadows and backgrounds have to be made before what lies on them.
 */
#include "screens/ScreenParts.h"

#include "engine/Canvas.h"
#include "sound/ClickPlaySE2D.h"
#include "table/AdjustToSafeArea.h"
#include "table/LayoutKit.h"

namespace screen_parts {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float kButtonDepth = 12.0f;  // how far a button stands above its shadow

// Scales the three colour channels and keeps the alpha, so an opaque face gives an opaque edge:
// kCrimson at 0.5 becomes 0.39, 0.055, 0.075 with alpha 1.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
}  // namespace

GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& canvas = GameObject::Create(name);
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return canvas;
}

GameObject& MakeBackground(GameObject& canvas) {
    // The felt reaches past a letterboxed canvas to every edge of the screen.
    GameObject& felt = table_layout::ScreenCover("Background", canvas, kFelt).gameObject();
    // A lighter inner table with a stitched edge gives the felt some depth;
    // it keeps to the canvas, as tall as the canvas is.
    auto& inner = MakeBox("Table", canvas, {{0.5f, 0.5f}, {0, 0}, {1000, 1840}}, kFeltLight, 60);
    // With the anchors apart vertically, the height is the canvas height plus the size delta, so
    // the 1840 given above has to be replaced or it would be added on top. A canvas 1920 high
    // gives 1920 - 80 = 1840, with 40 free at either end.
    inner.rectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    inner.rectTransform().SetSizeDelta({1000, -80});
    inner.outlineColor = kFeltEdge;
    inner.outlineWidth = 8;
    inner.raycastTarget = false;
    auto& stitch =
        MakeBox("Stitch", inner.gameObject(), {{0.5f, 0.5f}, {0, 0}, {960, 1800}}, Color::Clear(), 44);
    // Stretched in the same way inside the inner table: 40 less in height, and 960 against 1000 in
    // width, leave a margin of 20 on all four sides.
    stitch.rectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    stitch.rectTransform().SetSizeDelta({960, -40});
    stitch.outlineColor = {1, 1, 1, 0.12f};
    stitch.outlineWidth = 4;
    stitch.raycastTarget = false;
    return felt;
}

GameObject& MakeSafeArea(GameObject& canvas) {
    GameObject& safe = GameObject::Create("SafeArea", &canvas);
    safe.rect().Stretch();
    safe.AddComponent<AdjustToSafeArea>();
    return safe;
}

// Both anchors share one point, so the size delta is the size itself, and the central pivot makes
// the offset lead to the box's centre. Anchor {0.5, 1} with offset -110 and height 140, as in
// MakeHeader, spans 40 to 180 below the parent's top edge.
GameObject& MakeObject(const std::string& name, GameObject& parent, const Place& place) {
    GameObject& o = GameObject::Create(name, &parent);
    o.rect().SetAnchors(place.anchor, place.anchor);
    o.rect().SetPivot({0.5f, 0.5f});
    o.rect().SetAnchoredPosition(place.offset);
    o.rect().SetSizeDelta(place.size);
    return o;
}

engine::Image& MakeBox(const std::string& name, GameObject& parent, const Place& place, Color color,
                       float cornerRadius) {
    auto& image = MakeObject(name, parent, place).AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

namespace {

engine::Text& AddText(GameObject& o, const std::string& text, int fontSize, Color color,
                      engine::TextAnchor alignment) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    return t;
}

}  // namespace

engine::Text& MakeText(const std::string& name, GameObject& parent, const Place& place,
                       const std::string& text, int fontSize, Color color, engine::TextAnchor alignment) {
    return AddText(MakeObject(name, parent, place), text, fontSize, color, alignment);
}

engine::Text& MakeFillText(const std::string& name, GameObject& parent, const std::string& text, int fontSize,
                           Color color, engine::TextAnchor alignment) {
    GameObject& o = GameObject::Create(name, &parent);
    o.rect().Stretch();
    return AddText(o, text, fontSize, color, alignment);
}

namespace {
// A box `name` filling `parent` over its drop shadow: the shadow is the
// parent's child before it, stretched likewise, `drop` reference pixels away,
// and takes no presses. The parent itself draws nothing, so the shadow can
// sit below the box.
engine::Image& MakeRaisedBox(const std::string& name, GameObject& parent, Color face, Color edge,
                             float radius, Vector2 drop) {
    // The default Place gives a 100 by 100 box, which Stretch then replaces with the parent's full
    // area. The drop is set after that and moves the shadow without resizing it.
    auto& shadow = MakeBox("Shadow", parent, {}, kShadow, radius);
    shadow.rectTransform().Stretch();
    shadow.rectTransform().SetAnchoredPosition(drop);
    shadow.raycastTarget = false;
    auto& box = MakeBox(name, parent, {}, face, radius);
    box.rectTransform().Stretch();
    box.outlineColor = edge;
    box.outlineWidth = 6;
    return box;
}
}  // namespace

GameObject& MakePanel(const std::string& name, GameObject& parent, const Place& place) {
    GameObject& panel = MakeObject(name, parent, place);
    // The paper catches presses so that taps on the panel's empty parts do
    // not fall through to what lies behind it.
    MakeRaisedBox("Paper", panel, kPaper, kPaperEdge, 40, {8, -16});
    return panel;
}

GameObject& MakeHeader(GameObject& safeArea, const std::string& title) {
    GameObject& header = MakeObject("Header", safeArea, {{0.5f, 1.0f}, {0, -110}, {860, 140}});
    // The radius of 70 is half the header's height of 140, which rounds the ends fully. Unlike a
    // panel's paper, the ribbon lets presses through.
    MakeRaisedBox("Ribbon", header, kCrimson, kGold, 70, {6, -10}).raycastTarget = false;
    auto& text = MakeFillText("Text", header, title, 72, kWhite);
    text.bold = true;
    text.outlineColor = Darker(kCrimson, 0.5f);
    text.outlineWidth = 3;
    return header;
}

ScreenFrame MakeScreen(const std::string& title) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeBackground(canvas);
    GameObject& safe = MakeSafeArea(canvas);
    if (!title.empty()) MakeHeader(safe, title);
    return {canvas, safe};
}

engine::Button& MakeButton(const std::string& name, GameObject& parent, const Place& place,
                           const std::string& label, Color face, int fontSize) {
    GameObject& o = MakeObject(name, parent, place);
    auto& base = o.AddComponent<engine::Image>();
    base.color = Darker(face, 0.62f);
    base.cornerRadius = 30;
    auto& button = o.AddComponent<engine::Button>();
    button.dimWhenDisabled = true;

    GameObject& faceObject = GameObject::Create("Face", &o);
    faceObject.rect().Stretch();
    // The face is 12 shorter than the base and raised by 6, so their top edges meet and the darker
    // base shows as a 12-high lip below. At height 150 the face runs from -63 to 75 around the
    // centre, the base from -75 to 75.
    faceObject.rect().SetSizeDelta({0, -kButtonDepth});
    faceObject.rect().SetAnchoredPosition({0, kButtonDepth * 0.5f});
    auto& faceImage = faceObject.AddComponent<engine::Image>();
    faceImage.color = face;
    faceImage.cornerRadius = 30;
    faceImage.outlineColor = {1, 1, 1, 0.35f};
    faceImage.outlineWidth = 3;
    // Presses go to the base image on the button's own object, so the lip reacts as well as the
    // face.
    faceImage.raycastTarget = false;

    GameObject& textObject = GameObject::Create("Text", &o);
    textObject.rect().Stretch();
    // Centred on the face rather than the base, with 20 free at each side and 4 above and below.
    textObject.rect().SetSizeDelta({-40, -kButtonDepth - 8});
    textObject.rect().SetAnchoredPosition({0, kButtonDepth * 0.5f});
    auto& text = textObject.AddComponent<engine::Text>();
    text.text = label;
    text.fontSize = fontSize;
    text.bold = true;
    text.color = kWhite;
    text.outlineColor = Darker(face, 0.45f);
    text.outlineWidth = 2;
    return button;
}

engine::Button& WithSound(engine::Button& button, SoundIDs::E_SE2D eID) {
    button.gameObject().AddComponent<ClickPlaySE2D>().m_eID = eID;
    return button;
}

engine::Button& MakeReturnButton(const std::string& name, GameObject& safeArea, float height) {
    return WithSound(
        MakeButton(name, safeArea, {{0.5f, 0.0f}, {0, height}, {620, 150}}, "もどる", kSlate, 58),
        SoundIDs::E_SE2D::CANCEL);
}

// Looks the label up by the child name "Text" that MakeButton sets; the two must change together.
engine::Text* ButtonLabel(engine::Button& button) {
    return button.gameObject().Find<engine::Text>("Text");
}

}  // namespace screen_parts
