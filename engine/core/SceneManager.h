#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Scene;

/// Builds a scene's objects; the objects it creates go into the scene being loaded.
using SceneBuilder = std::function<void(Scene&)>;

/// Scene loading of the running engine.
class SceneManager {
public:
    /// Makes `name` loadable; a second registration of the same name replaces the first.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);

    /// Replaces the active scene. Inside a frame the load completes at the end of that frame
    /// (the rest of the frame runs first); outside a frame it completes before returning.
    /// An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);

    static Scene& ActiveScene();

    /// Lets a root object and its children survive later scene loads. Non-root objects are
    /// refused with a warning.
    static void DontDestroyOnLoad(GameObject& object);
};

}  // namespace Engine
