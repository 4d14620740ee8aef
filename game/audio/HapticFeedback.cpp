/*
 * Accepts every kind of feedback and does nothing with it.
 */
#include "game/audio/HapticFeedback.h"

namespace Tarvo {

void HapticFeedback::Generate(UIFeedbackType) {}

}  // namespace Tarvo
