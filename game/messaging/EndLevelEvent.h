#pragma once

namespace Tarvo {

/// The level is decided; every remaining segment breaks.
struct EndLevelEvent final {};

}  // namespace Tarvo
