// Pictures as the game reads them: a PNG file of the asset tree loaded as a sprite, the
// sprite settings file beside a small valid PNG (an input starting with 'S', without that
// letter) or a sprite atlas file naming pictures of the shipped tree (starting with 'A').
// Any other input is the PNG file. The only errors allowed out are the engine's own.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

std::string SmallPng() {
    std::ifstream in(TARVO_SOURCE_ASSETS "/Sprites/BarFill.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzAssets assets;
    static const std::string smallPng = SmallPng();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const char kind = input.empty() ? 0 : input.front();
    if (kind == 'S' || kind == 'A') input.remove_prefix(1);

    Engine::Runtime runtime;
    Engine::HeadlessBackend backend(runtime);
    if (kind == 'S') {
        assets.Write("Input.sprite", input);
        assets.Add("Input.png", smallPng);
    } else {
        assets.Write(kind == 'A' ? "Input.atlas" : "Input.png", input);
    }
    try {
        // Pictures decode when first drawn: asking for the pixels stands for the first draw.
        if (kind == 'A') {
            if (auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("Fuzz/Input"))
                atlas->GetTexture()->Pixels();
        } else if (auto sprite = Engine::Resources::Load<Engine::Sprite>("Fuzz/Input")) {
            sprite->GetTexture()->Pixels();
        }
    } catch (const Engine::AssetError&) {
    } catch (const Engine::RenderFileError&) {
    }
    return 0;
}
