#include "engine/components/EngineAssets.h"

#include "engine/render/RenderAssets.h"
#include "engine/ui/UiAssets.h"

namespace Engine {

void RegisterEngineAssets() {
    RegisterRenderAssets();
    RegisterUiAssets();
}

}  // namespace Engine
