/*
 * Checks how a render queue orders what is added to it, joins neighbours into batches and treats
 * bad mesh data. The tests add quads or meshes with `DrawSettings`, call `Finish`, and then read
 * the items, batches and indices, which are valid to inspect after that call. The ordering test
 * marks its quads through their vertex positions, so the drawn order can be read back as a list of
 * numbers.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {

using Engine::DrawSettings;
using Engine::RenderQueue;
using Engine::Vertex;

// All four corners get the tag as their x position, so the quad has no area but can still be
// recognised after sorting.
void AddTagged(RenderQueue& q, DrawSettings s, float tag) {
    const Vertex v[4] = {{{tag, 0}}, {{tag, 0}}, {{tag, 0}}, {{tag, 0}}};
    q.AddQuad(s, v);
}

// Reading the first vertex of an item is enough, as the four share one tag.
std::vector<float> DrawOrder(const RenderQueue& q) {
    std::vector<float> order;
    for (const auto& item : q.Items()) order.push_back(q.VerticesOf(item)[0].position.x);
    return order;
}

TEST(RenderQueueTest, SortsByLayerThenOrderThenFarthestFirstThenSubmission) {
    RenderQueue q;
    struct Case {
        int layer, order;
        float depth, tag;
    };
    // Each tag is the place its row should end up in, so a correct sort reads 0 to 5. Tag 5 was
    // added first with order 0, yet comes last because its layer is higher; tag 4 follows tag 3 by
    // order, whatever their depths.
    for (Case c : std::vector<Case>{{1, 0, 0, 5},
                                    {0, 2, 0, 3},
                                    {0, 0, 5, 0},  // farther: before the nearer one
                                    {0, 0, 1, 1},
                                    {0, 0, 1, 2},  // tie: submission order
                                    {0, 3, -1, 4}}) {
        DrawSettings s;
        s.sortingLayer = c.layer;
        s.sortingOrder = c.order;
        s.depth = c.depth;
        AddTagged(q, s, c.tag);
    }
    q.Finish();
    EXPECT_EQ(DrawOrder(q), (std::vector<float>{0, 1, 2, 3, 4, 5}));
}

TEST(RenderQueueTest, OneBatchPerRunOfTextureAndMaterial) {
    Engine::Texture a("a", 1, 1), b("b", 1, 1);
    Engine::Material glow(nullptr, "glow");
    RenderQueue q;
    // Sorted runs: a a | b | a (same texture but another material) | a
    struct Case {
        const Engine::Texture* texture;
        const Engine::Material* material;
    };
    std::vector<Case> cases = {{&a, nullptr}, {&a, nullptr}, {&b, nullptr}, {&a, &glow}, {&a, nullptr}};
    for (int i = 0; i < int(cases.size()); ++i) {
        DrawSettings s;
        s.texture = cases[i].texture;
        s.material = cases[i].material;
        // Rising orders pin the quads to the order of the list, so the runs are known in advance.
        s.sortingOrder = i;
        AddTagged(q, s, float(i));
    }
    q.Finish();
    // The last quad has the texture and material of the first two but is not next to them. Joining
    // them would change the drawing order, so it gets a batch of its own.
    ASSERT_EQ(q.Batches().size(), 4u);
    EXPECT_EQ(q.Batches()[0].itemCount, 2u);
    // A quad takes 6 indices, so two make 12.
    EXPECT_EQ(q.Batches()[0].indexCount, 12u);
    EXPECT_EQ(q.Batches()[2].material, &glow);
    // Four quads lie before the last batch, 2 + 1 + 1, so it starts at index 4 * 6 = 24; all five
    // make 30.
    EXPECT_EQ(q.Batches()[3].firstIndex, 24u);
    EXPECT_EQ(q.SortedIndices().size(), 30u);
}

TEST(RenderQueueTest, MeshIndicesOutsideTheMeshAreClampedAndEmptyMeshesDropped) {
    RenderQueue q;
    const Vertex v[2] = {{{1, 1}}, {{2, 2}}};
    // The mesh has two vertices, so index 99 is clamped to 1, the last one, and the third corner
    // reads (2, 2).
    const uint32_t indices[3] = {0, 1, 99};
    q.AddMesh({}, v, indices);
    // With no vertices there is nothing to clamp an index to, so the mesh is dropped although it
    // has indices.
    q.AddMesh({}, {}, indices);
    q.Finish();
    ASSERT_EQ(q.Items().size(), 1u);
    EXPECT_EQ(q.VerticesOf(q.Items()[0])[2].position, Engine::Vector2(2, 2));
}

}  // namespace
