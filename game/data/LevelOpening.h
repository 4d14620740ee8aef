#pragma once

#include <vector>

#include "game/data/OpeningWave.h"

namespace Tarvo {

/// The waves a level always begins with, in launch order, before its random draw: how the
/// first level teaches the rules.
struct LevelOpening {
    /// The level number (from 1) that begins with these waves.
    int m_levelNumber = 1;
    std::vector<OpeningWave> m_waves;

    template <class V>
    void Fields(V& v) {
        v("m_levelNumber", m_levelNumber);
        v("m_waves", m_waves);
    }
};

}  // namespace Tarvo
