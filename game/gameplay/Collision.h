#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/messaging/Handles.h"
#include "game/messaging/KillEvent.h"

namespace Tarvo {

/// One ball of the ring. It breaks lines of its own colour type and dies on any other, unless
/// the level is already decided: then it breaks whatever it touches.
class Collision : public Engine::Component, public Handles<KillEvent> {
public:
    /// The ball's body, showing the skin tinted with the type colour.
    Engine::Ref<Engine::SpriteRenderer> m_body;
    /// The glow, in the body's colour.
    Engine::Ref<Engine::SpriteRenderer> m_glow;
    /// Effect templates for a break and for the ball's death.
    Engine::Ref<Engine::GameObject> m_fxCollision;
    Engine::Ref<Engine::GameObject> m_fxDeath;
    /// Has the state "Collide" in layer 1, played at each break.
    Engine::Ref<Engine::Animator> m_animator;
    /// The trail; may be absent.
    Engine::Ref<Engine::ParticleSystem> m_particle;
    /// Colour type of this ball: 0 or 1.
    int m_type = 0;

    template <class V>
    void Fields(V& v) {
        v("m_body", m_body);
        v("m_glow", m_glow);
        v("m_fxCollision", m_fxCollision);
        v("m_fxDeath", m_fxDeath);
        v("m_animator", m_animator);
        v("m_particle", m_particle);
        v("m_type", m_type);
    }

    /// Dresses the ball in skin `p_id`; an id without a sprite keeps the sprite shown before.
    void SetSkinSetting(int p_id);
    void UpdateDisplay();
    /// A break of the segment that `p_collider` belongs to.
    void DestroyObstacle(Engine::Collider2D& p_collider);
    /// The ball's death.
    void Destroy();
    /// Some ball died: this one bursts a moment later.
    void HandleEvent(const KillEvent&);

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& p_other) override;

    static constexpr float kDelayOfSecondDeath = 0.25f;

private:
    std::shared_ptr<Engine::Sprite> _spriteBody;  // last skin sprite found for `_id`
    int _id = 0;
};

}  // namespace Tarvo
