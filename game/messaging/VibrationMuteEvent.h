#pragma once

namespace Tarvo {

/// The vibration mute flag in the profile has just changed.
struct VibrationMuteEvent final {};

}  // namespace Tarvo
