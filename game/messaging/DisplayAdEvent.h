#pragma once

namespace Tarvo {

/// An advert was requested. Nothing publishes or handles it yet.
struct DisplayAdEvent final {};

}  // namespace Tarvo
