#pragma once

#include <array>
#include <bitset>
#include <span>

#include "game/bots/LinePassage.h"

namespace Tarvo {

/// The ring's angles, in steps of `LinePassage::kDegreesPerBin`, at which holding still lets
/// every one of some lines go by well, each with its clearance from the nearest angle that
/// does not.
class SafeAngles {
public:
    /// Holding from the frame at `p_from` on; `p_breakLead`: seconds by which a line's own ball
    /// must break it before the other ball would meet it.
    SafeAngles(std::span<const LinePassage* const> p_lines, double p_from, float p_breakLead);

    bool Any() const { return _any; }

    /// The angle to turn to from `p_angle`: among safe angles within `p_reach` degrees of it,
    /// the one clearest of unsafe ones (clearance beyond `p_comfort` degrees counting as
    /// `p_comfort`), the nearest of those; when none is within reach, the nearest safe angle.
    /// Given as near `p_angle` as it lies, unwrapped. Only when `Any()`.
    float Choose(float p_angle, float p_reach, float p_comfort) const;

private:
    static constexpr int kBins = LinePassage::kBins;

    bool _any = false;
    std::bitset<kBins> _safe;
    std::array<int, kBins> _clearance{};  // bins to the nearest unsafe one
};

}  // namespace Tarvo
