#pragma once

namespace Engine {

/// Teaches `Resources` the UI asset files, once per process (again is harmless): `Font` and
/// `SdfFontAsset` from `.font` files ("Fonts/Title"). Their shaders load as render assets
/// (`RegisterRenderAssets`, or both at once with `RegisterEngineAssets`).
void RegisterUiAssets();

}  // namespace Engine
