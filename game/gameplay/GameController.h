#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/LaserShape.h"
#include "game/data/OpeningWave.h"
#include "game/gameplay/Collision.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/Handles.h"
#include "game/messaging/KillEvent.h"
#include "game/messaging/SelectSkinEvent.h"

namespace Tarvo {

class GameData;
struct Pattern;
class UserData;

/// Runs one level of the game scene: draws the level plan, waits in the menu, launches the
/// waves, counts progress, decides the level and runs the end sequence. Every load of the game
/// scene makes a fresh controller.
class GameController
    : public Engine::Component,
      public Handles<SelectSkinEvent, KillEvent, DestroyLineEvent, DestroyableCountUpdateEvent> {
public:
    /// Overlap between consecutive waves, world units at a speed factor of 1.
    static constexpr float OffsetBetweenPattern = 5;

    /// The latest controller; stays set after its scene has gone (the handle then reads dead).
    static GameController* Instance() { return _instance.Get(); }

    // The state of the live controller; neutral values when there is none.
    static bool ContinueAvailable();
    static bool IsBurst();
    static bool IsGameOver();
    static bool Success();
    static bool IsGameStarted();
    /// The level is decided and its profile update has run: the attempt is over.
    static bool IsLevelEnded();
    /// Progress in whole percent of the objective, at most 100.
    static int Percent();
    /// Colour of type `p_id` in the current level's palette: 0 and 1 the balls', else holes'.
    static Engine::Color SkinColor(int p_id);
    /// Starts play on the live controller, if any.
    static void StartGameStatic();

    /// Breakable segments in flight by this controller's count; may become negative.
    int DestroyableCount = 0;

    // Scene wiring.
    Engine::Ref<Engine::AnimationPlayer> m_animation;
    Engine::Ref<Engine::GameObject> m_burstEffect;
    Engine::Ref<Engine::Animator> m_animatorBackground;
    Engine::Ref<Engine::SpriteRenderer> m_grid;
    Engine::Ref<Engine::SdfText> m_score;
    std::vector<Engine::Ref<Collision>> m_characters;
    Engine::Ref<Engine::GameObject> m_menuUI;
    Engine::Ref<Engine::GameObject> m_gameUI;
    Engine::Ref<Engine::GameObject> m_collectionUI;
    Engine::Ref<Engine::Animator> m_animatorTuto;
    Engine::Ref<Engine::GameObject> m_player;
    /// Level length target in seconds of wave spacing at the base speed, by level number.
    Engine::Curve m_levelObjective;
    Engine::Ref<Engine::Text> m_levelCurrent;
    Engine::Ref<Engine::Text> m_levelNext;
    Engine::Ref<Engine::Slider> m_levelProgression;
    Engine::Ref<Engine::Image> m_levelProgressionBackground;
    /// The next-level marker, a disc in the HUD's colour under the next level's number.
    Engine::Ref<Engine::Image> m_levelProgressionCircleNext;
    /// The next level's number while the marker is shown: the background's colour, so the
    /// number reads as well on the disc as the palette's colours do on the background.
    Engine::Color m_levelNextInk = Engine::Color::Black();
    Engine::Ref<Engine::AnimationPlayer> m_levelCompleteAnimation;
    Engine::Ref<Engine::SdfText> m_levelCompleteText;
    /// The skin collection's video-unlock popup; read by the collection, untouched here.
    Engine::Ref<Engine::GameObject> videoAD;
    /// The hint that introduces an opening wave the first time a player meets it, and the
    /// animation that fades it in and out.
    Engine::Ref<Engine::Text> m_hintText;
    Engine::Ref<Engine::AnimationPlayer> m_hintAnimation;

    template <class V>
    void Fields(V& v) {
        v("m_animation", m_animation);
        v("m_burstEffect", m_burstEffect);
        v("m_animatorBackground", m_animatorBackground);
        v("m_grid", m_grid);
        v("m_score", m_score);
        v("m_characters", m_characters);
        v("m_menuUI", m_menuUI);
        v("m_gameUI", m_gameUI);
        v("m_collectionUI", m_collectionUI);
        v("m_animatorTuto", m_animatorTuto);
        v("m_player", m_player);
        v("m_levelObjective", m_levelObjective);
        v("m_levelCurrent", m_levelCurrent);
        v("m_levelNext", m_levelNext);
        v("m_levelProgression", m_levelProgression);
        v("m_levelProgressionBackground", m_levelProgressionBackground);
        v("m_levelProgressionCircleNext", m_levelProgressionCircleNext);
        v("m_levelNextInk", m_levelNextInk);
        v("m_levelCompleteAnimation", m_levelCompleteAnimation);
        v("m_levelCompleteText", m_levelCompleteText);
        v("videoAD", videoAD);
        v("m_hintText", m_hintText);
        v("m_hintAnimation", m_hintAnimation);
    }

    void StartGame();
    void DisableUIMenu();
    void UpdateScore();
    void BurstEffect();
    void EndLevel();
    void HidePlayer();
    void GameOver(bool p_success);

    /// Draws the level plan and its objective, then applies a pending continue. The plan
    /// begins with the level's opening waves, if it has any, and goes on with the draw.
    void GenerateLevel();
    /// Puts one line of a wave into the scene, aimed at the centre; false when its shape has no
    /// usable template and nothing was launched.
    bool GenerateLine(float p_angle, float p_speed, float p_distance, int p_type,
                      float p_reverseTime, LaserShape p_shape);

    void HandleEvent(const SelectSkinEvent&);
    void HandleEvent(const KillEvent&);
    void HandleEvent(const DestroyLineEvent& p_event);
    void HandleEvent(const DestroyableCountUpdateEvent&);

    void Awake() override;
    void Update() override;

    // What tests and the simulator read of the level.
    float LevelProgression() const { return _levelProgression; }
    float LevelObjective() const { return _levelObjective; }
    const std::vector<int>& LevelPlan() const { return _levelPatternID; }
    float PlayTime() const { return _time; }
    float WaveDelay() const { return _delay; }
    /// Waves of the plan launched so far.
    int WaveIndex() const { return _indexPattern; }

    /// Speed factor before the play clock: grows with the level up to level 50, times the
    /// player's difficulty (held within the range the game itself keeps it in).
    static float BaseSpeedFactor(int p_level, float p_coefDifficulty);

private:
    static inline Engine::Ref<GameController> _instance;

    void AddToPlan(int p_pattern, const Pattern& p_wave);
    void LaunchWave();
    void ShowHint(const std::string& p_key);
    void ApplyContinue();
    void TintHud(Engine::Color p_color);
    void SkinCharacters();

    float _levelProgression = 0;  // broken segments
    float _levelObjective = 0;    // segments needed to win
    bool _gameOver = false;
    bool _started = false;
    float _delay = 0;  // seconds until the next wave
    float _time = 0;   // play clock, seconds
    Engine::Vector3 _pos{0, 0, 0};
    int _indexPattern = 0;
    std::vector<int> _levelPatternID;  // the level plan: indices into GameData::m_patterns
    std::vector<OpeningWave> _opening;  // the plan's first waves, the level's opening
    int _baseAngle = 0;                 // degrees, of the last wave launched
    float _burstTime = 0;
    bool _success = false;
    bool _ended = false;  // the profile update of the decided level has run
    bool _disableContinue = false;
    Engine::Color _hudColor = Engine::Color::White();  // the HUD's tint, the last ball's colour
};

}  // namespace Tarvo
