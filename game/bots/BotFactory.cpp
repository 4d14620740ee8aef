/*
 * Builds the bot a choice names, handing each kind only the limits it takes, and sets its continue
 * choices before returning it.
 */
#include "game/bots/BotFactory.h"

#include "game/bots/GreedyBot.h"
#include "game/bots/IdleBot.h"
#include "game/bots/OracleBot.h"

namespace Tarvo {

std::unique_ptr<Bot> MakeBot(const BotChoice& p_choice, uint64_t p_seed) {
    std::unique_ptr<Bot> bot;
    if (p_choice.name == "greedy")
        bot = std::make_unique<GreedyBot>(
            GreedyBot::Limits{p_choice.reactionSeconds, p_choice.maxDegreesPerSecond});
    else if (p_choice.name == "oracle")
        bot = std::make_unique<OracleBot>(p_choice.maxDegreesPerSecond);
    else
        bot = std::make_unique<IdleBot>();
    // Set through the base class, so the rate and seed reach the idle bot too.
    bot->SetContinueRate(p_choice.continueRate, p_seed);
    return bot;
}

}  // namespace Tarvo
