#pragma once

namespace Engine {

/// Objects sit on layers 0 to kLayerCount - 1. A layer mask and a row of the physics layer
/// matrix hold one bit per layer, so the count cannot pass the 32 bits of their words.
inline constexpr int kLayerCount = 32;

}  // namespace Engine
