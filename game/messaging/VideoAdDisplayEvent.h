#pragma once

namespace Tarvo {

/// A rewarded video was requested.
struct VideoAdDisplayEvent final {};

}  // namespace Tarvo
