#include "engine/ui/Image.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiMesh.h"
#include "support/EngineTest.h"

namespace {

using Engine::Rect;
using Engine::Vector2;

class SlicedImageTest : public EngineTest {
protected:
    SlicedImageTest() {
        // A 64-pixel panel in a 128-pixel texture, with a 16-pixel border (20 at the top).
        auto texture = std::make_shared<Engine::Texture>("panel", 128, 128);
        sprite = std::make_shared<Engine::Sprite>("panel", texture, Rect{64, 0, 64, 64});
        sprite->SetBorder({16, 16, 16, 20});
        image.m_sprite = sprite;
        image.m_type = Engine::Image::Type::Sliced;
    }

    /// The distinct x (or y) positions and u (or v) coordinates of the mesh's corners.
    static std::set<float> Coordinates(const Engine::UiMesh& mesh, bool positions, int axis) {
        std::set<float> values;
        for (const Engine::UiVertex& v : mesh.vertices)
            values.insert(positions ? v.position[axis] : v.uv[axis]);
        return values;
    }

    std::shared_ptr<Engine::Sprite> sprite;
    Engine::Image& image = Engine::GameObject::Create("Panel").AddComponent<Engine::Image>();
    Engine::UiMesh mesh;
};

TEST_F(SlicedImageTest, BordersKeepTheirSizeAndTheMiddleStretches) {
    image.OnPopulateMesh(mesh, {-100, -50, 200, 100});
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    EXPECT_EQ(Coordinates(mesh, true, 0), (std::set<float>{-100, -84, 84, 100}));
    EXPECT_EQ(Coordinates(mesh, true, 1), (std::set<float>{-50, -34, 30, 50}));
    // Texture coordinates of the sprite's own rectangle, cut at its border.
    EXPECT_EQ(Coordinates(mesh, false, 0), (std::set<float>{0.5f, 0.625f, 0.875f, 1}));
    EXPECT_EQ(Coordinates(mesh, false, 1), (std::set<float>{0, 0.125f, 0.34375f, 0.5f}));

    // At 50 pixels per unit a texture pixel covers two canvas units.
    auto dense = std::make_shared<Engine::Sprite>("dense", sprite->GetTexture(),
                                                  sprite->PixelRect(), Vector2(0.5f, 0.5f), 50.0f);
    dense->SetBorder(sprite->Border());
    image.m_sprite = dense;
    mesh.Clear();
    image.OnPopulateMesh(mesh, {0, 0, 200, 100});
    EXPECT_EQ(Coordinates(mesh, true, 0), (std::set<float>{0, 32, 168, 200}));
}

TEST_F(SlicedImageTest, ASmallRectangleShrinksTheBordersAndNoBorderDrawsOneQuad) {
    image.OnPopulateMesh(mesh, {0, 0, 16, 72});  // half the side borders fit across
    EXPECT_EQ(Coordinates(mesh, true, 0), (std::set<float>{0, 8, 16}));
    EXPECT_EQ(mesh.indices.size(), 6u * 6);  // no middle column

    sprite->SetBorder({0, 0, 0, 0});
    mesh.Clear();
    image.OnPopulateMesh(mesh, {0, 0, 200, 100});
    EXPECT_EQ(mesh.indices.size(), 6u);
}

TEST_F(SlicedImageTest, KeptWholeBordersGrowASmallRectangleAboutItsPivot) {
    // A bar's fill: round caps of 16 at both ends, grown from a pivot at its left end (or, for
    // the last row, its centre); nothing at all while it has no length.
    sprite->SetBorder({16, 0, 16, 0});
    image.m_keepBordersWhole = true;
    struct Case {
        Rect rect;
        std::set<float> xs;
    };
    const Case cases[] = {
        {{0, -8, 0, 16}, {}},
        {{0, -8, 3, 16}, {0, 16, 32}},
        {{0, -8, 31, 16}, {0, 16, 32}},
        {{0, -8, 420, 16}, {0, 16, 404, 420}},
        {{-5, -8, 10, 16}, {-16, 0, 16}},
    };
    for (const Case& c : cases) {
        mesh.Clear();
        image.OnPopulateMesh(mesh, c.rect);
        EXPECT_EQ(Coordinates(mesh, true, 0), c.xs) << "width " << c.rect.width;
        if (!c.xs.empty()) {  // both caps whole, from the texture's edges to its border
            EXPECT_EQ(Coordinates(mesh, false, 0), (std::set<float>{0.5f, 0.625f, 0.875f, 1}));
        }
    }
}

}  // namespace
