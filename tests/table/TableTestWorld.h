#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "table/LayoutKit.h"
#include "table/MainSceneLayout.h"
#include "table/SpritePooler.h"
#include "table/UI_Card.h"

// A world on the headless 60 fps clock whose sounds are recorded.
class TableTestWorld {
public:
    TableTestWorld() : audio(SPEED_ASSET_DIR) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
    }

    // Plays of a sound effect by its file name ("select", "cancel", ...).
    int Plays(const std::string& effect) const { return audio.PlayCount("Sound/SE/2D/" + effect); }

    // The device outlives the world, whose objects release their sources last.
    HeadlessAudioDevice audio;
    engine::World world;
};

// A canvas with a filled sprite pool and one card on it.
struct CardOnCanvas {
    CardOnCanvas() {
        FillCardSprites(engine::GameObject::Create("SpritePooler").AddComponent<SpritePooler>());
        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        card = &table_layout::Card("Card", *canvas, {0.0f, 0.0f});
    }
    engine::Image& image() const { return *card->gameObject().GetComponent<engine::Image>(); }

    engine::GameObject* canvas = nullptr;
    UI_Card* card = nullptr;
};
