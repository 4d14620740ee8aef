#pragma once

namespace Engine {

/// Teaches `Resources` the render asset files, once per process (again is harmless):
/// - `Texture` and `Sprite` from `.png`, with an optional `.sprite` settings file beside it
///   ("Sprites/Ball"); a sprite of an atlas by atlas and sprite name ("Skins/Skins/skin_03");
/// - `SpriteAtlas` from `.atlas` ("Skins/Skins");
/// - `Shader` from `.glsl` ("shaders/Sprite");
/// - `Material` from `.material` ("Materials/Additive");
/// - `AnimationClip` from `.anim` ("Animations/Pop").
void RegisterRenderAssets();

}  // namespace Engine
