#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

// A scene behaviour of which exactly one exists, reached through T::instance().
// T is the deriving class itself and names itself for the object it creates:
//     class VariableManager : public Manager<VariableManager> {
//     public:
//         static constexpr const char* kClassName = "VariableManager";
//         ENGINE_CLONEABLE(VariableManager)
//     ...
template <typename T>
class SingletonMono : public engine::Behaviour {
public:
    // The single instance: adopted from the loaded scenes or created on first
    // use, and initialised each time it is obtained that way. Null when the
    // scenes hold several objects of T (an error line says so).
    static T* instance() {
        if (IsAlive(_instance)) return _instance;
        _instance = Create(T::kClassName);
        if (_instance) _instance->Initialize();
        return _instance;
    }

    // True when there is no live instance; never creates one, so teardown code
    // can ask before touching a manager.
    static bool IsNull() { return !IsAlive(_instance); }

    // Destroys the instance's whole object; IsNull() is true at once.
    static void Destroy() {
        if (!IsAlive(_instance)) return;
        engine::GameObject::Destroy(&_instance->gameObject());
        _instance = nullptr;
    }

    // Start-up calls instance()->Setup() only to create the instance at a known moment.
    void Setup() {}

protected:
    SingletonMono() = default;
    SingletonMono(const SingletonMono& other) : engine::Behaviour(other) {}
    ~SingletonMono() override {
        // Safety net for an instance freed without its destruction step (it
        // never woke up): the static must not dangle.
        if (_instance == this) _instance = nullptr;
    }

    // The deriving class's one-time set-up.
    virtual void InitializeInternal() = 0;

    // Deriving classes that override this call it.
    void OnDestroy() override {
        // Only the instance itself clears the static: destroying a stray second
        // object must not orphan the live instance (which the next access would
        // then adopt and initialise a second time).
        if (_instance == this) _instance = nullptr;
        engine::Log::Info("SingletonMono (" + gameObject().name() + ")が破棄された。");
    }

private:
    static bool IsAlive(const T* object) { return object && !object->gameObject().IsDestroyed(); }

    static T* Create(const std::string& name) {
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) {
            engine::Log::Error("SingletonMono (" + name + ")を作成できるワールドがありません。");
            return nullptr;
        }
        std::vector<T*> found;
        for (const auto& root : world->roots()) {
            if (root->IsDestroyed()) continue;
            std::vector<T*> inRoot;
            root->template GetComponentsInChildren<T>(inRoot, false);
            for (T* t : inRoot)
                if (!t->gameObject().IsDestroyed()) found.push_back(t);
        }
        if (found.size() == 1) {
            engine::Log::Info("SingletonMono (" + name + ")が一つだけあったので、それを使用する。");
            return found.front();
        }
        if (found.size() > 1) {
            engine::Log::Error("SingletonMono (" + name + ")が複数存在しています。");
            return nullptr;
        }
        T& created = engine::GameObject::Create(name).template AddComponent<T>();
        engine::Log::Info("SingletonMono (" + name + ")を作成しました。");
        return &created;
    }

    void Initialize() { InitializeInternal(); }

    static inline T* _instance = nullptr;
};
