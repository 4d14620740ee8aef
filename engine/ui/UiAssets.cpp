/*
 * Ties the one file extension `font` to two loaders, one for each asset type it can yield.
 */
#include "engine/ui/UiAssets.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLoader.h"
#include "engine/ui/SdfFontAsset.h"

namespace Engine {

void RegisterUiAssets() {
    Resources::RegisterLoader<Font>({"font"}, FontLoader::LoadFont);
    Resources::RegisterLoader<SdfFontAsset>({"font"}, FontLoader::LoadSdfFont);
}

}  // namespace Engine
