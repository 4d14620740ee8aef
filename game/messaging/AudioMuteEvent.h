#pragma once

namespace Tarvo {

/// The sound-effect mute flag in the profile has just changed.
struct AudioMuteEvent final {};

}  // namespace Tarvo
