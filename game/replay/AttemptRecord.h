#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/LaserShape.h"

namespace Tarvo {

/// What one level attempt came to, as the simulator reports it.
struct AttemptRecord {
    /// The line a ball died on.
    struct Death {
        int type = 0;  // its colour type: 0 or 1, 2 for a hole line
        LaserShape shape = LaserShape::Normal;
        int pattern = -1;  // index in the designer data's patterns; -1 if unknown
    };

    int attempt = 0;  // from 1, in the run
    int level = 0;
    bool continued = false;  // started from a continue, with part of the objective done
    bool won = false;
    int percent = 0;
    float playSeconds = 0;       // the level's play clock at the decision
    float difficultyBefore = 0;  // the profile's m_coefDifficulty as the level loaded
    float difficultyAfter = 0;   // and once its update was saved
    int waves = 0;               // launched
    int lines = 0;               // launched
    int segmentsBroken = 0;      // by the balls, before the decision
    int segmentsDodged = 0;      // breakable segments that went past the ring unbroken
    std::optional<Death> death;  // none for a win
    // Not in the report: what a replay checks besides the result.
    int64_t decisionFrame = 0;  // the frame in which the level was decided
    float ringAngle = 0;        // the ring's angle then, degrees

    /// One line of JSON, keys in a fixed order and numbers rounded, so that equal attempts
    /// give equal text; no line break.
    std::string Json() const;
};

}  // namespace Tarvo
