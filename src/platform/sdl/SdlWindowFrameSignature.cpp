#include "platform/sdl/SdlWindowFrameSignature.h"

#include <string_view>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace sdl {

namespace {

// FNV-1a over the bytes of what is added.
class Fingerprint {
public:
    void Bytes(const void* data, std::size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash ^= p[i];
            m_hash *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Add(std::string_view text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const engine::Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(const engine::Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const engine::Vector2& v) {
        Add(v.x);
        Add(v.y);
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::uint64_t ObjectHash(const engine::GameObject& object) {
    Fingerprint f;
    f.Add(object.rect().WorldRect());
    f.Add(object.rect().rect());
    f.Add(object.rect().lossyScale());
    f.Add(object.rect().localRotationY());
    for (const auto& component : object.components()) {
        const engine::Component* c = component.get();
        if (auto* image = dynamic_cast<const engine::Image*>(c)) {
            f.Add('I');
            f.Add(image->enabled);
            f.Add(image->color);
            f.Add(std::string_view(image->sprite));
            f.Add(image->cornerRadius);
            f.Add(image->outlineColor);
            f.Add(image->outlineWidth);
            f.Add(image->preserveAspect);
        } else if (auto* text = dynamic_cast<const engine::Text*>(c)) {
            f.Add('T');
            f.Add(text->enabled);
            f.Add(text->color);
            f.Add(std::string_view(text->text));
            f.Add(text->fontSize);
            f.Add(text->bold);
            f.Add(text->alignment);
            f.Add(text->richText);
            f.Add(text->wrap);
            f.Add(text->bestFit);
            f.Add(text->minFontSize);
            f.Add(text->lineSpacing);
            f.Add(text->outlineColor);
            f.Add(text->outlineWidth);
        } else if (auto* button = dynamic_cast<const engine::Button*>(c)) {
            f.Add('B');
            f.Add(button->enabled);
            f.Add(button->pressed);
            f.Add(button->interactable);
            f.Add(button->dimWhenDisabled);
        } else if (dynamic_cast<const engine::RectMask*>(c)) {
            f.Add('M');
        } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(c)) {
            f.Add('C');
            f.Add(canvas->sortingOrder);
        }
    }
    return f.value();
}

}  // namespace

FramePrints TakeFramePrints(const engine::World& world) {
    FramePrints prints;
    prints.width = world.screenWidth();
    prints.height = world.screenHeight();
    world.ForEachDrawn([&](const engine::GameObject& object) {
        prints.objects.push_back({ObjectHash(object), object.rect().WorldRect(), &object});
    });
    return prints;
}

std::uint64_t FramePrints::Signature() const {
    Fingerprint f;
    f.Add(width);
    f.Add(height);
    for (const auto& o : objects)
        f.Add(o.hash);
    return f.value();
}

std::uint64_t FrameSignature(const engine::World& world) {
    return TakeFramePrints(world).Signature();
}

}  // namespace sdl
