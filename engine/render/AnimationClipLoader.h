#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"

namespace Engine {

class AnimationClip;

/// An `.anim` file: a clip of property curves. `name` (default: the file's name) and `wrap`
/// (default "Once") may be left out; each curve names the object by its path of child names
/// from the animated object ("" for the object itself), the property and its keys
/// (`[time, value]` with flat tangents, or `[time, value, inTangent, outTangent]`):
///
///     {"wrap": "Loop", "curves": [
///       {"path": "Icon", "property": "ScaleX", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]}
class AnimationClipLoader {
public:
    /// Throws `AssetError` naming the file and the field.
    static std::shared_ptr<AnimationClip> Load(const AssetFile& file);
};

}  // namespace Engine
