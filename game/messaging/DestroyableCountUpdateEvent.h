#pragma once

namespace Tarvo {

/// A destroyable segment is gone (its object was destroyed); the win test counts these.
struct DestroyableCountUpdateEvent final {};

}  // namespace Tarvo
