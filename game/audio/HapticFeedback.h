#pragma once

#include "game/audio/UIFeedbackType.h"

namespace Tarvo {

/// UI haptic feedback by kind. No platform the game runs on gives it system haptics: on
/// Android and elsewhere it does nothing, and nothing in the game calls it yet.
class HapticFeedback {
public:
    static void Generate(UIFeedbackType p_type);
};

}  // namespace Tarvo
