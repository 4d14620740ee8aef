/*
 * Gives render tests a pipeline that draws to a recording device, plus one-line ways to put
 * cameras and sprites into the scene. The helpers create a game object, place it and attach the
 * component, then return a reference for the test to adjust.
 */
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingGraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

/// An engine with a render pipeline on the recording device, and helpers to place cameras
/// and sprites.
class RenderTest : public EngineTest {
protected:
    Engine::RecordingGraphicsDevice device;
    // Takes the device by name, so `device` must stay declared above it: members are built in that
    // order and destroyed in reverse.
    Engine::RenderPipeline pipeline{runtime, device};
    std::shared_ptr<Engine::Texture> white = std::make_shared<Engine::Texture>("white", 4, 4);

    RenderTest() { white->Fill(Engine::Color::White()); }

    Engine::Camera& MakeCamera(const char* name = "Main Camera") {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        // Moved back along z, away from sprites placed at z = 0.
        o.transform().SetPosition({0, 0, -10});
        return o.AddComponent<Engine::Camera>();
    }

    Engine::SpriteRenderer& MakeSprite(const char* name, Engine::Vector3 position,
                                       std::shared_ptr<Engine::Texture> texture = nullptr) {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<Engine::SpriteRenderer>();
        // A null texture falls back to the shared white one, so a test names a texture when it
        // matters.
        r.m_sprite = Engine::Sprite::FromTexture(texture ? texture : white, 4);
        return r;
    }
};
