#pragma once

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFilesTest.h"
#include "engine/assets/Resources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

/// A temporary asset root with the render asset types registered, and a way to put pictures in
/// it.
class RenderAssetFiles : public AssetFilesTest {
protected:
    RenderAssetFiles() { Engine::RegisterRenderAssets(); }

    /// A `width` x `height` PNG at `path` under the root, filled with `color`; the top-left
    /// pixel is `corner` so that flips and offsets show.
    void WritePng(const std::string& path, int width, int height, Engine::Color color,
                  Engine::Color corner = Engine::Color::Black()) {
        Write(path, "");
        Engine::Texture image("picture", width, height);
        image.Fill(color);
        image.SetPixel(0, 0, corner);
        Engine::ImageFile::SavePng(image, (root / path).string());
    }

    /// Loading `name` as `T` throws an `AssetError` naming `file` and `field`.
    template <class T>
    void ExpectError(const std::string& name, const std::string& file, const std::string& field) {
        SCOPED_TRACE(name);
        try {
            Engine::Resources::Load<T>(name);
            ADD_FAILURE() << "loaded " << name;
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.File(), file) << error.what();
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
};
