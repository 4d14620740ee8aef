#pragma once

namespace Tarvo {

/// An advert was watched. Nothing publishes or handles it yet.
struct WatchAdEvent final {};

}  // namespace Tarvo
