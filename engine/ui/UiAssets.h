#pragma once

namespace Engine {

/// Teaches `Resources` the UI asset files, once per process (again is harmless): `Font` and
/// `SdfFontAsset` from `.font` files ("Fonts/Title").
void RegisterUiAssets();

}  // namespace Engine
