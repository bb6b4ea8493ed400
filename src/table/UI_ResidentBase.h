#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

// A widget that registers itself as the one instance of T when created and
// survives scene loads. The last one created is the registered one.
template <typename T>
class UI_ResidentBase : public engine::Behaviour {
public:
    static T* instance() { return s_instance; }
    static bool IsNull() { return s_instance == nullptr; }

    void Awake() override {
        s_instance = static_cast<T*>(this);
        gameObject().DontDestroyOnLoad();
    }
    // A destroyed widget must not stay registered (the pointer would dangle).
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }

protected:
    UI_ResidentBase() = default;
    UI_ResidentBase(const UI_ResidentBase& other) : engine::Behaviour(other) {}
    ~UI_ResidentBase() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};
