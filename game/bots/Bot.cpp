#include "game/bots/Bot.h"

#include "game/gameplay/GameController.h"

namespace Tarvo {
namespace {

// SplitMix64: small, and the same numbers on every platform.
uint64_t Next(uint64_t& p_state) {
    uint64_t z = (p_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Bot::SetContinueRate(double p_rate, uint64_t p_seed) {
    _continueRate = p_rate;
    _choices = p_seed;
    _choiceFor = nullptr;
}

bool Bot::TakesContinue() const {
    const Engine::Ref<GameController> level(GameController::Instance());
    if (!(level == _choiceFor)) {
        _choiceFor = level;
        // The top 53 bits as a number in [0, 1).
        _takes = static_cast<double>(Next(_choices) >> 11) * 0x1.0p-53 < _continueRate;
    }
    return _takes;
}

}  // namespace Tarvo
