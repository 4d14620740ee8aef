#include "game/gameplay/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSystem.h"
#include "game/audio/AudioClipList.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/SkinColorDisplay.h"
#include "game/gameplay/TextWidgets.h"
#include "game/localisation/LanguageManager.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

namespace {

constexpr float kAutoStartDelay = 1.0f;
constexpr float kEndLevelDelay = 0.5f;
constexpr float kBurstDelay = 0.5f;
constexpr float kBurstDuration = 3.5f;
constexpr float kHidePlayerDelayAfterLoss = 0.5f;

// The speed factor before the play clock, at a difficulty of 1: from kStartSpeed at level 0 up
// to kTopSpeed at kTopSpeedLevel and beyond. In play it gains one unit every kSecondsPerSpeedUnit.
constexpr float kStartSpeed = 3.5f;
constexpr float kTopSpeed = 10.0f;
constexpr float kTopSpeedLevel = 50.0f;
constexpr float kSecondsPerSpeedUnit = 20.0f;

// Waves leave from kWaveAngleMin up to below kWaveAngleEnd degrees, above the ring or mirrored
// below it: never from the sides.
constexpr int kWaveAngleMin = 40;
constexpr int kWaveAngleEnd = 140;

// A level draws from its first kPatternsAtLevelZero + kPatternsPerLevel × level patterns.
constexpr float kPatternsAtLevelZero = 10;
constexpr float kPatternsPerLevel = 3;

// A plan holds tens of waves; this bound keeps an objective curve or a speed that would never
// fill the target from drawing forever.
constexpr size_t kMaxLevelWaves = 10000;

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// Patterns a level may draw from: at least the first, never more than there are. Worked out in
// float and clamped before the cast, so any level number gives a valid range.
int EligiblePatterns(int p_level, size_t p_patterns) {
    const float introduced = static_cast<float>(p_level) * kPatternsPerLevel + kPatternsAtLevelZero;
    return static_cast<int>(
        std::clamp(std::trunc(introduced), 1.0f, static_cast<float>(p_patterns)));
}

// The profile's difficulty within what the game itself sets; the default when it is not a number.
float UsableDifficulty(float p_coefDifficulty) {
    if (std::isnan(p_coefDifficulty)) return UserData().m_coefDifficulty;
    return std::clamp(p_coefDifficulty, UserData::kMinDifficulty, UserData::kMaxDifficulty);
}

}  // namespace

// ---- static facade ----

bool GameController::ContinueAvailable() {
    const GameController* c = Instance();
    return c && !c->_disableContinue;
}

bool GameController::IsBurst() {
    const GameController* c = Instance();
    return c && c->_burstTime > 0;
}

bool GameController::IsGameOver() {
    const GameController* c = Instance();
    return c && c->_gameOver;
}

bool GameController::Success() {
    const GameController* c = Instance();
    return c && c->_success;
}

bool GameController::IsGameStarted() {
    const GameController* c = Instance();
    return c && c->_started;
}

bool GameController::IsLevelEnded() {
    const GameController* c = Instance();
    return c && c->_ended;
}

int GameController::Percent() {
    const GameController* c = Instance();
    if (!c) return 0;
    const float percent = c->_levelProgression / c->_levelObjective * 100.0f;
    // Without a counted line (0 / 0) the level is complete from the start.
    if (!(percent < 100.0f)) return 100;
    return static_cast<int>(percent);
}

Engine::Color GameController::SkinColor(int p_id) {
    const std::shared_ptr<GameData> data = Game::Data();
    const UserData* user = Game::User();
    if (!data || !user || data->m_level.empty()) return Engine::Color::White();
    return data->Palette(user->m_level).ColorOf(p_id);
}

void GameController::StartGameStatic() {
    if (GameController* c = Instance()) c->StartGame();
}

float GameController::BaseSpeedFactor(int p_level, float p_coefDifficulty) {
    const float reached = std::clamp(static_cast<float>(p_level) / kTopSpeedLevel, 0.0f, 1.0f);
    return UsableDifficulty(p_coefDifficulty) * (kStartSpeed + (kTopSpeed - kStartSpeed) * reached);
}

// ---- creation and play ----

void GameController::Awake() {
    const std::shared_ptr<GameData> data = Game::Data();
    if (!Game::User() || !data || data->m_level.empty() || data->m_patterns.empty()) {
        // A scene without the root component, or designer data without palettes or patterns:
        // there is no level to run, and every step below would read through nothing.
        Engine::Log::Error("GameController: no profile, or GameData without palettes or patterns; "
                           "the level does not run");
        SetEnabled(false);
        return;
    }
    if (AudioClipList* music = AudioClipList::Instance()) music->UpdateMusic();
    _instance = Engine::Ref<GameController>(this);
    AdSystem::LoadSkippableVideo();
    _burstTime = 0;
    NotificationSystem::Subscribe(this);
    DestroyableCount = 0;
    GenerateLevel();

    const int level = Game::User()->m_level;
    SetText(m_levelCurrent, std::to_string(level));
    SetText(m_levelNext, std::to_string(int64_t{level} + 1));
    TintHud(SkinColor(0));
    // The score's material outlives the scene: the last level's break colour must not glow on.
    if (Engine::SdfText* score = m_score.Get()) ClearGlow(score->FontSharedMaterial());
    SkinCharacters();

    Engine::Log::Info(std::string("Game.AutoStart  : ") + TrueOrFalse(Game::AutoStart()));
    if (Game::AutoStart()) {
        Invoke(this, &GameController::StartGame, kAutoStartDelay, "StartGame");
        Game::SetAutoStart(false);
        DisableUIMenu();
        if (Engine::SdfText* title = m_levelCompleteText.Get()) {
            title->gameObject().SetActive(true);
            title->transform().SetLocalRotation(0);
            SetText(m_levelCompleteText,
                    LanguageManager::GetStringForKey("title.level") + " " + std::to_string(level));
        }
        if (Engine::AnimationPlayer* animation = m_levelCompleteAnimation.Get()) {
            animation->Rewind();
            animation->Play();
        }
    }
}

void GameController::StartGame() {
    Engine::Log::Info(std::string("StartGame0:  ") + TrueOrFalse(_started));
    if (_started) return;
    if (Engine::SdfText* title = m_levelCompleteText.Get()) title->gameObject().SetActive(false);
    DisableUIMenu();
    _started = true;
}

void GameController::DisableUIMenu() {
    if (Engine::Animator* tutorial = m_animatorTuto.Get()) tutorial->SetEnabled(false);
    if (m_menuUI) m_menuUI->SetActive(false);
    if (m_gameUI) m_gameUI->SetActive(true);
}

void GameController::Update() {
    if (!_started || _gameOver) return;
    const float dt = Engine::Time::DeltaTime();
    _time += dt;
    _delay -= dt;
    if (_delay > 0) return;
    if (_indexPattern >= static_cast<int>(_levelPatternID.size())) return;
    LaunchWave();
}

// ---- level plan and waves ----

void GameController::GenerateLevel() {
    _levelPatternID.clear();
    _opening.clear();
    const UserData& user = *Game::User();
    const std::shared_ptr<GameData> dataAsset = Game::Data();
    const GameData& data = *dataAsset;
    const float base = BaseSpeedFactor(user.m_level, user.m_coefDifficulty);
    const float target = m_levelObjective.Evaluate(static_cast<float>(user.m_level));
    _levelObjective = 0;
    // The opening comes on top of the level's length, so the draw that follows is the level's
    // whole random part.
    if (const LevelOpening* opening = data.OpeningOf(user.m_level)) {
        for (const OpeningWave& wave : opening->m_waves) {
            // The loaded asset names patterns of its list; data changed since is not trusted.
            if (wave.m_pattern < 0 || static_cast<size_t>(wave.m_pattern) >= data.m_patterns.size())
                continue;
            AddToPlan(wave.m_pattern, data.m_patterns[static_cast<size_t>(wave.m_pattern)]);
            _opening.push_back(wave);
        }
    }
    float spacing = 0;
    if (target > 0) {
        const std::vector<int> drawable = data.DrawablePatterns();
        const int eligible = EligiblePatterns(user.m_level, drawable.size());
        const size_t waves = _levelPatternID.size() + kMaxLevelWaves;
        do {
            const int index = drawable[static_cast<size_t>(Engine::Random::Range(0, eligible))];
            const Pattern& pattern = data.m_patterns[static_cast<size_t>(index)];
            spacing += pattern.Duration() / base - OffsetBetweenPattern / base;
            AddToPlan(index, pattern);
        } while (spacing < target && _levelPatternID.size() < waves);
        if (spacing < target)
            Engine::Log::Warning(fmt::format(
                "GameController: level {} would need more than {} waves; its plan stops there",
                user.m_level, kMaxLevelWaves));
    }
    ApplyContinue();
}

void GameController::AddToPlan(int p_pattern, const Pattern& p_wave) {
    _levelPatternID.push_back(p_pattern);
    for (const PatternElement& element : p_wave.m_elements)
        if (element.Counts()) _levelObjective += 1;
}

void GameController::ApplyContinue() {
    UserData& user = *Game::User();
    const float share = user.m_continue;
    if (share == 0) return;
    user.m_continue = 0;  // consumed; stored with the next save
    if (!(share > 0)) return;  // negative or not a number: no continue
    // A continue of the whole (or more) would leave no counted line to launch and so no way to
    // win: one is kept back.
    _levelProgression = std::min(share, 1.0f) * _levelObjective;
    if (_levelProgression >= _levelObjective)
        _levelProgression = std::max(_levelObjective - 1, 0.0f);
    if (Engine::AnimationPlayer* animation = m_animation.Get()) animation->Play();
    UpdateScore();
    _disableContinue = true;
}

void GameController::LaunchWave() {
    const std::shared_ptr<GameData> dataAsset = Game::Data();
    const GameData& data = *dataAsset;
    const UserData& user = *Game::User();
    const size_t wave = static_cast<size_t>(_indexPattern);
    const Pattern& pattern = data.m_patterns[_levelPatternID[wave]];
    ++_indexPattern;
    const OpeningWave* opening = wave < _opening.size() ? &_opening[wave] : nullptr;
    // The random draws keep this order: side, angle, swap.
    if (!opening || !opening->m_sameDirection || wave == 0) {
        const int side = Engine::Random::Range(0, 2);
        _baseAngle = side == 0 ? Engine::Random::Range(kWaveAngleMin, kWaveAngleEnd)
                               : -Engine::Random::Range(kWaveAngleMin, kWaveAngleEnd);
    }
    const float speedFactor =
        BaseSpeedFactor(user.m_level, user.m_coefDifficulty) + _time / kSecondsPerSpeedUnit;
    // An opening wave keeps its authored colours, which its lesson depends on (one colour,
    // then the other): it draws no swap.
    const bool swap = !opening && Engine::Random::Range(0, 2) == 0;
    bool launchedAny = false;
    for (const PatternElement& element : pattern.m_elements) {
        const float speed =
            element.m_speedModifier > 0 ? speedFactor * element.m_speedModifier : speedFactor;
        const int type = element.m_laserShape == LaserShape::Hole ? 2
                         : swap                                   ? (element.m_type + 1) % 2
                                                                  : element.m_type;
        const bool launched =
            element.m_reverse > 0 || element.m_laserShape == LaserShape::Hole ||
            static_cast<float>(DestroyableCount) + _levelProgression < _levelObjective;
        if (!launched) continue;
        // A hint shows only with a line that flies.
        launchedAny |= GenerateLine(element.m_offset + static_cast<float>(_baseAngle), speed,
                                    element.m_distanceOffset + Pattern::kLaunchRadius, type,
                                    element.m_reverse, element.m_laserShape);
    }
    if (opening && launchedAny) ShowHint(opening->m_hint);
    // Set, not added to: a frame's overshoot is not carried over.
    _delay = pattern.Duration() / speedFactor - OffsetBetweenPattern / speedFactor;
}

void GameController::ShowHint(const std::string& p_key) {
    UserData& user = *Game::User();
    if (p_key.empty() || user.HintShown(p_key)) return;
    user.NoteHintShown(p_key);  // stored with the level's end
    SetText(m_hintText, LanguageManager::GetStringForKey(p_key));
    if (Engine::AnimationPlayer* fade = m_hintAnimation.Get()) {
        fade->Rewind();
        fade->Play();
    }
}

bool GameController::GenerateLine(float p_angle, float p_speed, float p_distance, int p_type,
                                  float p_reverseTime, LaserShape p_shape) {
    const std::shared_ptr<GameData> dataAsset = Game::Data();
    const GameData& data = *dataAsset;
    const Engine::Ref<Engine::GameObject>& line = p_shape == LaserShape::Tiny   ? data.m_lineTiny
                                                  : p_shape == LaserShape::Hole ? data.m_lineHole
                                                                                : data.m_lineNormal;
    if (!line || !line->GetComponent<Move>() || !line->GetComponent<SkinColorDisplay>()) {
        // Counted only once it flies: a line that cannot be launched must not hold up the win.
        Engine::Log::Error("GameController: the line template of that shape is missing or has no "
                           "Move and SkinColorDisplay at its root; the line is not launched");
        return false;
    }
    if (p_reverseTime <= 0 && p_shape == LaserShape::Normal) DestroyableCount += 1;
    const float a = p_angle * Engine::kDegreesToRadians;
    _pos = {std::cos(a) * p_distance, std::sin(a) * p_distance, 0};
    Engine::GameObject& copy = Engine::Instantiate(*line, _pos, p_angle);
    copy.GetComponent<Move>()->Init(p_speed, p_reverseTime);
    copy.GetComponent<SkinColorDisplay>()->SetType(p_type);
    for (Destroyable* segment : copy.GetComponentsInChildren<Destroyable>())
        if (segment->IsActiveAndEnabled()) segment->SetType(p_type);
    for (Obstacle* obstacle : copy.GetComponentsInChildren<Obstacle>())
        if (obstacle->IsActiveAndEnabled()) obstacle->SetType(p_type);
    return true;
}

// ---- progress and the decision ----

void GameController::TintHud(Engine::Color p_color) {
    _hudColor = p_color;
    if (Engine::Image* background = m_levelProgressionBackground.Get())
        background->m_color = p_color;
    if (Engine::Text* current = m_levelCurrent.Get()) current->m_color = p_color;
    Engine::Image* marker = m_levelProgressionCircleNext.Get();
    if (marker) marker->m_color = p_color;
    if (Engine::Text* next = m_levelNext.Get())
        next->m_color = marker && marker->Enabled() ? m_levelNextInk : p_color;
}

void GameController::SkinCharacters() {
    const int skin = Game::User()->m_skinSelected;
    for (size_t i = 0; i < std::min<size_t>(m_characters.size(), 2); ++i)
        if (Collision* ball = m_characters[i].Get()) ball->SetSkinSetting(skin);
}

void GameController::HandleEvent(const DestroyLineEvent& p_event) {
    const Engine::Color c = SkinColor(p_event.m_type);
    // The material is shared by every text of the score's font, as the glow is meant to be.
    if (Engine::SdfText* score = m_score.Get()) SetGlow(score->FontSharedMaterial(), c);
    TintHud(c);
    if (Engine::SpriteRenderer* grid = m_grid.Get())
        grid->m_color = {c.r, c.g, c.b, grid->m_color.a};
    if (_gameOver) return;
    _levelProgression += 1;
    UpdateScore();
    if (Engine::Animator* background = m_animatorBackground.Get()) background->Play("Flash", -1, 0);
    if (Engine::AnimationPlayer* animation = m_animation.Get()) {
        animation->Rewind();
        animation->Play();
    }
}

void GameController::UpdateScore() {
    SetText(m_score, std::to_string(Percent()) + "%");
    if (Engine::Slider* bar = m_levelProgression.Get())
        bar->SetValue(_levelObjective > 0 ? _levelProgression / _levelObjective : 1.0f);
}

void GameController::HandleEvent(const DestroyableCountUpdateEvent&) {
    DestroyableCount -= 1;
    if (!_gameOver && DestroyableCount <= 0 && _levelProgression >= _levelObjective) GameOver(true);
}

void GameController::HandleEvent(const KillEvent&) {
    GameOver(false);
}

void GameController::HandleEvent(const SelectSkinEvent&) {
    if (m_collectionUI) m_collectionUI->SetActive(false);
    SkinCharacters();
}

void GameController::GameOver(bool p_success) {
    if (_gameOver) return;
    _success = p_success;
    _gameOver = true;
    UserData& user = *Game::User();
    user.m_forcedAd = UserData::CounterPlus(
        user.m_forcedAd, static_cast<int64_t>(std::min<double>(_time, UserData::kMaxCounter)));
    user.m_forcedAdGameCount = UserData::CounterPlus(user.m_forcedAdGameCount, 1);
    if (Engine::Image* marker = m_levelProgressionCircleNext.Get()) marker->SetEnabled(_success);
    TintHud(_hudColor);  // the number changes ink with the marker under it
    Invoke(this, &GameController::EndLevel, kEndLevelDelay, "EndLevel");
}

void GameController::EndLevel() {
    NotificationSystem::Publish(EndLevelEvent());
    if (m_gameUI) m_gameUI->SetActive(false);
    if (_success) {
        _burstTime = kBurstDuration;
        Invoke(this, &GameController::BurstEffect, kBurstDelay, "BurstEffect");
        Invoke(this, &GameController::HidePlayer, kBurstDuration, "HidePlayer");
    } else {
        Invoke(this, &GameController::HidePlayer, kHidePlayerDelayAfterLoss, "HidePlayer");
    }
}

void GameController::BurstEffect() {
    if (m_burstEffect) {
        const Engine::Transform& placement = m_burstEffect->transform();
        Engine::Instantiate(*m_burstEffect, placement.Position(), placement.Rotation());
    }
    if (Engine::Animator* background = m_animatorBackground.Get()) background->Play("Burst", -1, 0);
    if (Engine::AnimationPlayer* animation = m_animation.Get()) animation->Play();
}

void GameController::HidePlayer() {
    if (m_player) m_player->SetActive(false);
    _ended = true;
    Game::User()->EndLevel(_success, Percent());
}

}  // namespace Tarvo
