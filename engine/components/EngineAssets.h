#pragma once

namespace Engine {

/// Teaches `Resources` every asset file type of the engine (sounds, pictures, sprites, atlases,
/// shaders, materials, clips, fonts), once per process, next to `RegisterEngineComponents`.
void RegisterEngineAssets();

}  // namespace Engine
