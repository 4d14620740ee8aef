#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Tarvo {

class Bot;

/// Which bot plays and within which limits.
struct BotChoice {
    /// "idle", "greedy" or "oracle"; anything else is the idle bot.
    std::string name = "idle";
    /// How late the greedy bot sees a line appear, turn back or go, seconds.
    float reactionSeconds = 0.18f;
    /// The fastest the greedy and oracle bots turn the ring, degrees per second.
    float maxDegreesPerSecond = 720;
    /// The share of end-of-level continue offers it takes.
    double continueRate = 0.5;
};

/// The bot `p_choice` names, its continue choices drawn from `p_seed`.
std::unique_ptr<Bot> MakeBot(const BotChoice& p_choice, uint64_t p_seed);

}  // namespace Tarvo
