#pragma once

namespace Tarvo {

/// A ball touched a line it cannot break: the level is lost.
struct KillEvent final {};

}  // namespace Tarvo
