#include "table/EX_Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void EX_Rigidbody::Pause(Rigidbody& body) {
    auto& saved = body.gameObject().AddComponent<Rigidbody_Velocity>();
    saved.velocity = body.velocity;
    saved.angularVelocity = body.angularVelocity;
    body.Sleep();
}

void EX_Rigidbody::Resume(Rigidbody& body) {
    // The newest saved motion (a body paused twice without a resume keeps both).
    Rigidbody_Velocity* saved = nullptr;
    for (auto& c : body.gameObject().components())
        if (auto* v = dynamic_cast<Rigidbody_Velocity*>(c.get())) saved = v;
    if (!saved) {
        engine::Log::Error(body.gameObject().name() + "は一時停止されていない");
        return;
    }
    body.velocity = saved->velocity;
    body.angularVelocity = saved->angularVelocity;
    body.WakeUp();
    // Removed at the end of the frame; detach it from later lookups now.
    engine::GameObject::Destroy(saved);
}
