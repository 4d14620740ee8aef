#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

/// Moves and turns its object at a steady rate in `Update`, the way game components do.
class Mover : public Engine::Component {
public:
    Engine::Vector2 velocity{0, 0};  // world units per second
    float spin = 0;                  // degrees per second

    void Update() override {
        const float dt = Engine::Time::DeltaTime();
        Engine::Vector3 p = transform().LocalPosition();
        transform().SetLocalPosition(p + Engine::Vector3(velocity * dt, 0));
        transform().SetLocalRotation(transform().LocalRotation() + spin * dt);
    }
};
