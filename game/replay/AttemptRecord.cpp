/*
 * Writes an attempt as one line of JSON; the ordered type keeps the keys in the order they are
 * added here.
 */
#include "game/replay/AttemptRecord.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"

namespace Tarvo {
namespace {

double Rounded(float p_value, double p_scale) {
    return std::round(static_cast<double>(p_value) * p_scale) / p_scale;
}

}  // namespace

std::string AttemptRecord::Json() const {
    nlohmann::ordered_json line;
    line["attempt"] = attempt;
    line["level"] = level;
    line["continued"] = continued;
    line["won"] = won;
    line["percent"] = percent;
    line["play_seconds"] = Rounded(playSeconds, 1000);
    line["difficulty_before"] = Rounded(difficultyBefore, 10000);
    line["difficulty_after"] = Rounded(difficultyAfter, 10000);
    line["waves"] = waves;
    line["lines"] = lines;
    line["segments_broken"] = segmentsBroken;
    line["segments_dodged"] = segmentsDodged;
    // Null stands for a win, and also for a loss whose deadly line was not found.
    if (death)
        line["death"] = {
            {"type", death->type},
            {"shape",
             std::string(Engine::EnumNames<LaserShape>::names[static_cast<size_t>(death->shape)])},
            {"pattern", death->pattern}};
    else
        line["death"] = nullptr;
    return line.dump();
}

}  // namespace Tarvo
