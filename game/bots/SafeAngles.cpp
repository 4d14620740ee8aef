/*
 * Intersects the safe bins of the lines, gives each bin a clearance, and lets `Choose` weigh
 * clearance against the turn needed. The constructor does the costly part once, and `Choose` only
 * reads its results.
 */
#include "game/bots/SafeAngles.h"

#include <algorithm>
#include <cmath>

namespace Tarvo {
namespace {

// The shortest turn from one angle to another, degrees in [-180, 180].
float Turn(float p_from, float p_to) {
    // From 350 to 10, d is -340; the floor gives -1, so the turn is 20. Exactly half a circle
    // comes out as -180.
    const float d = p_to - p_from;
    return d - 360.0f * std::floor(d / 360.0f + 0.5f);
}

}  // namespace

SafeAngles::SafeAngles(std::span<const LinePassage* const> p_lines, double p_from,
                       float p_breakLead) {
    _safe.set();
    // With no lines every bin stays safe. One line without a safe bin empties the set.
    for (const LinePassage* line : p_lines) _safe &= line->SafeBinsFrom(p_from, p_breakLead);
    _any = _safe.any();
    if (!_any) return;
    // Distance to the nearest unsafe bin, round the circle both ways.
    constexpr int kFar = kBins;
    _clearance.fill(kFar);
    for (int lap = 0; lap < 2; ++lap) {
        int run = kFar;
        for (int bin = 0; bin < kBins; ++bin) {
            run = _safe[bin] ? std::min(run + 1, kFar) : 0;
            _clearance[bin] = std::min(_clearance[bin], run);
        }
        run = kFar;
        for (int bin = kBins - 1; bin >= 0; --bin) {
            run = _safe[bin] ? std::min(run + 1, kFar) : 0;
            _clearance[bin] = std::min(_clearance[bin], run);
        }
    }
}

float SafeAngles::Choose(float p_angle, float p_reach, float p_comfort) const {
    // Stays -1 when no bin is safe, which is why callers must check `Any` first.
    int best = -1;
    bool bestInReach = false;
    float bestClear = 0;
    float bestTurn = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        if (!_safe[bin]) continue;
        const float turn = std::abs(Turn(p_angle, bin * LinePassage::kDegreesPerBin));
        const bool inReach = turn <= p_reach;
        // With a comfort of 10, clearances of 14 and 30 both count as 10, and the shorter turn
        // wins. Bins out of reach all count as 0, so among them the nearest wins.
        const float clear =
            inReach ? std::min(_clearance[bin] * LinePassage::kDegreesPerBin, p_comfort) : 0;
        const bool better = best < 0 || inReach > bestInReach ||
                            (inReach == bestInReach &&
                             (clear > bestClear || (clear == bestClear && turn < bestTurn)));
        if (!better) continue;
        best = bin;
        bestInReach = inReach;
        bestClear = clear;
        bestTurn = turn;
    }
    // Adding the turn keeps the caller's laps: from 725, a best bin at 350 degrees gives 710.
    return p_angle + Turn(p_angle, best * LinePassage::kDegreesPerBin);
}

}  // namespace Tarvo
