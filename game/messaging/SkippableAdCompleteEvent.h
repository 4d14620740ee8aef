#pragma once

namespace Tarvo {

/// A skippable advert ended. Nothing publishes it yet.
struct SkippableAdCompleteEvent final {};

}  // namespace Tarvo
