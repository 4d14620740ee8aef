/*
 * Connects render asset types and file extensions to the functions that load them. The loaders are
 * handed to Resources as callbacks, so registering reads no files. Shaders go through a small
 * wrapper here, which gives their errors the asset system's type.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationClipLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasLoader.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

std::shared_ptr<Shader> LoadShader(const AssetFile& file) {
    try {
        return Shader::Load(file.path.string());
    } catch (const RenderFileError& error) {
        // Shader::Load knows only a path and throws a render error; rethrowing adds the asset's
        // label and lets callers catch AssetError.
        throw AssetError(file.Label(), error.what());
    }
}

}  // namespace

void RegisterRenderAssets() {
    Resources::RegisterLoader<Texture>({"png"}, SpriteLoader::LoadTexture);
    // The same extension is registered for two types, so the requested type decides which loader
    // runs.
    Resources::RegisterLoader<Sprite>({"png"}, SpriteLoader::LoadSprite);
    Resources::RegisterFallback<Sprite>(SpriteLoader::FromAtlas);
    Resources::RegisterLoader<SpriteAtlas>({"atlas"}, SpriteAtlasLoader::Load);
    Resources::RegisterLoader<Shader>({"glsl"}, LoadShader);
    Resources::RegisterLoader<Material>({"material"}, MaterialLoader::Load);
    Resources::RegisterLoader<AnimationClip>({"anim"}, AnimationClipLoader::Load);
}

}  // namespace Engine
