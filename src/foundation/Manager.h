#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/SingletonMono.h"

// A process-wide service: a singleton whose object survives every scene load.
// Deriving managers that override InitializeInternal call this one first.
template <typename T>
class Manager : public SingletonMono<T> {
protected:
    void InitializeInternal() override {
        this->gameObject().DontDestroyOnLoad();
        engine::Log::Info("Manager: " + this->gameObject().name() + "を初期化しました。");
    }
};
