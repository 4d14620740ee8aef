#include "tools/artgen/ArtCanvas.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tools/artgen/ShapeLayer.h"

namespace {

using ArtGen::ArtCanvas;
using ArtGen::ShapeLayer;

TEST(ArtCanvas, LayersPaintGreyOverWhiteEraseAndLeaveClearPixelsWhite) {
    ArtCanvas canvas(16, 16);
    ShapeLayer fill;
    fill.shape = "fill";
    canvas.Paint(fill);
    ShapeLayer grey;
    grey.shape = "half";  // the left half
    grey.value = 0.5f;
    grey.alpha = 0.5f;
    canvas.Paint(grey);
    ShapeLayer hole;
    hole.shape = "disc";
    hole.radius = 2;
    hole.at = {4, 4};
    hole.erase = true;
    canvas.Paint(hole);

    std::shared_ptr<Engine::Texture> picture = canvas.ToTexture("test");
    ASSERT_EQ(picture->Width(), 16);
    EXPECT_EQ(picture->GetPixel(12, 8), Engine::Color::White());  // right half: only the fill
    const Engine::Color left = picture->GetPixel(2, 8);
    EXPECT_NEAR(left.r, 0.75f, 0.01f);  // half-way between grey and white
    EXPECT_EQ(left.a, 1);
    const Engine::Color hollow = picture->GetPixel(12, 4);  // centre of the hole, top half
    EXPECT_EQ(hollow.a, 0);
    EXPECT_EQ(hollow.r, 1);  // clear, but white so that filtering does not darken edges
}

}  // namespace
