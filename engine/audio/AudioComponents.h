#pragma once

namespace Engine {

class ComponentRegistry;

/// `AudioSource` and `AudioListener`, for scene and prefab files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace Engine
