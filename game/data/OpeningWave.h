#pragma once

#include <string>

namespace Tarvo {

/// One wave of a level's opening: a pattern launched before the level's random waves, and the
/// hint that introduces it.
struct OpeningWave {
    /// Index into `GameData::m_patterns`.
    int m_pattern = 0;
    /// Language key of the hint shown the first time a player meets this wave; empty for none.
    std::string m_hint;
    /// Comes from the direction of the wave before it rather than a new random one: a lesson
    /// the ring must turn for, as it stands where the last wave left it.
    bool m_sameDirection = false;

    template <class V>
    void Fields(V& v) {
        v("m_pattern", m_pattern);
        v("m_hint", m_hint);
        v("m_sameDirection", m_sameDirection);
    }
};

}  // namespace Tarvo
