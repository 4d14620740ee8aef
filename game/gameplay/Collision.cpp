/*
 * Decides what a ball's touch does. A matching colour, or a level already over, breaks the
 * segment; any other colour announces a death and destroys this ball, while the announcement makes
 * each subscribed ball schedule its own. The type colour is applied to body, glow, trail and
 * effects alike.
 */
#include "game/gameplay/Collision.h"

#include "engine/core/Destroy.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/EffectSpawner.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PaletteGradient.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void Collision::Awake() {
    NotificationSystem::Subscribe(this);
}

void Collision::SetSkinSetting(int p_id) {
    _id = p_id;
    if (const std::shared_ptr<GameData> data = Game::Data())
        if (auto sprite = data->SkinSprite(_id)) _spriteBody = std::move(sprite);
    // The trail's colours are set only here; UpdateDisplay covers the body and glow.
    if (Engine::ParticleSystem* trail = m_particle.Get()) {
        trail->m_colorOverLifetimeEnabled = true;
        trail->m_colorOverLifetime = PaletteGradient(GameController::SkinColor(m_type));
    }
    UpdateDisplay();
}

void Collision::UpdateDisplay() {
    Engine::SpriteRenderer* body = m_body.Get();
    // Without a body the glow is left alone too, as it copies the body's colour.
    if (!body) return;
    body->m_sprite = _spriteBody;
    body->m_color = GameController::SkinColor(m_type);
    if (Engine::SpriteRenderer* glow = m_glow.Get()) glow->m_color = body->m_color;
}

void Collision::OnTriggerEnter2D(Engine::Collider2D& p_other) {
    const Obstacle* obstacle = p_other.gameObject().GetComponent<Obstacle>();
    // Triggers that carry no Obstacle are ignored.
    if (!obstacle) return;
    if (m_type == obstacle->Type() || GameController::IsGameOver()) {
        DestroyObstacle(p_other);
    } else {
        NotificationSystem::Publish(KillEvent());
        Destroy();
    }
}

void Collision::DestroyObstacle(Engine::Collider2D& p_collider) {
    SpawnEffect(m_fxCollision, transform(), m_type);
    // Starting at time 0 replays the state from its beginning for each break.
    if (Engine::Animator* animator = m_animator.Get()) animator->Play("Collide", 1, 0);
    // Progress is counted before the segment goes, so the last break can also win the level.
    NotificationSystem::Publish(DestroyLineEvent(m_type));
    // The collider may sit on a child of the segment, so the parents are searched as well.
    if (auto* segment = p_collider.gameObject().GetComponentInParent<Destroyable>())
        segment->TriggerDestroy();
    AudioSystem::PlaySFX("LaserHit");
    AudioSystem::Vibrate(false);
}

void Collision::Destroy() {
    SpawnEffect(m_fxDeath, transform(), m_type);
    Engine::Destroy(gameObject());
    AudioSystem::PlaySFX("LaserHit");
    AudioSystem::Vibrate(true);
}

void Collision::HandleEvent(const KillEvent&) {
    // Delayed by 0.25 seconds, so the other ball's death follows the first instead of coinciding
    // with it.
    Invoke(this, &Collision::Destroy, kDelayOfSecondDeath, "Destroy");
}

}  // namespace Tarvo
