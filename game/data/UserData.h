#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tarvo {

/// The player profile. A plain record: every field is stored in the save file under its own
/// name, in declaration order. Other parts of the game change the fields directly and persist
/// them through `Game::SaveUser`.
class UserData {
public:
    /// Ids of the owned skins, in the order they were gained, without duplicates.
    std::vector<int> m_skins{1};
    /// Id of the skin both balls wear.
    int m_skinSelected = 1;
    /// Sound effects and music are silenced.
    bool m_sfxMute = false;
    /// The level the player is on, from 1.
    int m_level = 1;
    /// Vibration is off.
    bool m_vibrationMute = false;
    /// Multiplier of the line speed, kept within [kMinDifficulty, kMaxDifficulty].
    float m_coefDifficulty = 1.0f;
    // Carried along in the file; nothing reads or changes them.
    bool m_burst = false;
    bool m_shield = false;
    /// Share of the objective (0..1) with which the next attempt starts after a continue; 0: none.
    float m_continue = 0.0f;
    int m_shieldCounter = 0;
    int m_burstCounter = 0;
    /// Whole seconds of play summed over all ended levels; paces forced adverts.
    int m_forcedAd = 0;
    /// Ended levels, won or lost.
    int m_forcedAdGameCount = 0;
    /// The level from which the player is asked whether they like the game.
    int m_askLike = 5;
    bool m_like = false;
    /// The rating prompt has been shown.
    bool m_review = false;
    /// Language keys of the play hints already shown, each once: a hint shows only the first
    /// time. Absent from older files, which load with none shown.
    std::vector<std::string> m_hintsShown;

    friend bool operator==(const UserData&, const UserData&) = default;

    static constexpr float kDifficultyStep = 0.02f;
    static constexpr float kMinDifficulty = 0.8f;
    static constexpr float kMaxDifficulty = 1.2f;
    /// Skins the game grants (by level, up to level 60, or by video): ids 1 to this.
    static constexpr int kSkinCount = 21;
    /// Far beyond any player's reach, and small enough for the level arithmetic of the plan.
    static constexpr int kMaxLevel = 1'000'000;
    /// Bound of the counters: a lifetime of play, with room to add to it without overflow.
    /// The loader clamps to it and `CounterPlus` stops at it, so a saved counter is never
    /// corrected again on the next load.
    static constexpr int kMaxCounter = 1'000'000'000;
    /// Far more hints than the game has; keeps a damaged file's list from growing the profile.
    static constexpr size_t kMaxHintsShown = 64;

    template <class V>
    void Fields(V& v) {
        v("m_skins", m_skins);
        v("m_skinSelected", m_skinSelected);
        v("m_sfxMute", m_sfxMute);
        v("m_level", m_level);
        v("m_vibrationMute", m_vibrationMute);
        v("m_coefDifficulty", m_coefDifficulty);
        v("m_burst", m_burst);
        v("m_shield", m_shield);
        v("m_continue", m_continue);
        v("m_shieldCounter", m_shieldCounter);
        v("m_burstCounter", m_burstCounter);
        v("m_forcedAd", m_forcedAd);
        v("m_forcedAdGameCount", m_forcedAdGameCount);
        v("m_askLike", m_askLike);
        v("m_like", m_like);
        v("m_review", m_review);
        v("m_hintsShown", m_hintsShown);
    }

    /// The save file: the persistent data folder followed by "/user.dat", joined as text.
    /// Worked out on first use and kept for the life of the running engine.
    static const std::string& Path();

    /// Brings every member within what the game itself produces, since the file it came from
    /// is outside input: the level within [1, kMaxLevel], the difficulty within its range, the
    /// continue within [0, 1] (a number that is not finite takes the default), counters within
    /// [0, kMaxCounter], skins the known ids without repeats and always skin 1, the selected
    /// skin an owned one, the hints shown non-empty keys without repeats, at most
    /// kMaxHintsShown. Returns the names of the members it changed, in declaration order.
    std::vector<std::string> KeepPlayable();

    /// End-of-level bookkeeping: a win raises the difficulty one step and the level by one (to
    /// kMaxLevel at most), a loss lowers the difficulty one step; then the profile is saved.
    /// `p_percent` changes nothing here.
    void EndLevel(bool p_success, int p_percent);

    /// `p_counter` + `p_amount` within [0, kMaxCounter], for the game's own additions to a
    /// counter.
    static int CounterPlus(int p_counter, int64_t p_amount);

    /// Whether the hint of key `p_key` has been shown.
    bool HintShown(const std::string& p_key) const;
    /// Notes the hint of key `p_key` as shown; stored with the next save.
    void NoteHintShown(const std::string& p_key);
};

}  // namespace Tarvo
