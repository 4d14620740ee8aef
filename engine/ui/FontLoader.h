#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"

namespace Engine {

class Font;
class SdfFontAsset;

/// A `.font` file: which font face a text uses, by installed family or by a font file of the
/// asset tree (exactly one of the two), and how its distance-field glyphs are made:
///
///     {"family": "DejaVu Sans Mono"}
///     {"file": "Fonts/Title", "samplingSize": 64, "spread": 10, "shader": "shaders/SdfText"}
///
/// `file` is the resource name of a `.ttf` or `.otf` file. The same file serves `Text` (as a
/// `Font`) and `SdfText` (as an `SdfFontAsset` that shares that `Font`).
class FontLoader {
public:
    /// Throw `AssetError` naming the file and the field.
    static std::shared_ptr<Font> LoadFont(const AssetFile& file);
    static std::shared_ptr<SdfFontAsset> LoadSdfFont(const AssetFile& file);
};

}  // namespace Engine
