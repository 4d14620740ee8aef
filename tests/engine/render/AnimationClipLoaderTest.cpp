/*
 * Writes small .anim files of JSON into a temporary asset root and loads them through Resources as
 * AnimationClip. One test follows good files from their text to the poses that sampling gives; the
 * other loads damaged files and expects an error that names the file and the path of the field
 * within the JSON.
 */
#include "engine/render/AnimationClipLoader.h"

#include "RenderAssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"

namespace {

using Engine::AnimationClip;
using Engine::Resources;

TEST_F(RenderAssetFiles, AClipDrivesThePropertiesItsCurvesName) {
    // The second curve has no path and so drives the sampled object itself, not a child.
    Write("Animations/Pop.anim", R"({"wrap": "PingPong", "curves": [
        {"path": "Icon", "property": "ScaleX", "keys": [[0, 1], [0.5, 3]]},
        {"property": "Rotation", "keys": [[0, 0, 180, 180], [1, 180, 180, 180]]}]})");
    std::shared_ptr<AnimationClip> pop = Resources::Load<AnimationClip>("Animations/Pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->Name(), "Pop");
    EXPECT_EQ(pop->Wrap(), Engine::AnimationWrap::PingPong);
    // The longest curve sets the length: ScaleX ends at 0.5 s, Rotation at 1 s.
    EXPECT_EQ(pop->Length(), 1);
    ASSERT_EQ(pop->Bindings().size(), 2u);
    EXPECT_EQ(pop->Bindings()[0].path, "Icon");
    EXPECT_EQ(pop->Bindings()[0].property, Engine::AnimatedProperty::ScaleX);

    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& icon = Engine::GameObject::Create("Icon");
    icon.transform().SetParent(&root.transform(), false);
    // At 0.5 s ScaleX is on its last key, 3, and Rotation is halfway from 0 to 180. "Icon" is
    // looked up under `root`, so the parenting has to be done by now.
    pop->Sample(root, pop->WrapTime(1.5f));  // ping-pong: back at 0.5
    EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, 3);
    EXPECT_FLOAT_EQ(root.transform().LocalRotation(), 90);

    // A name in the file wins over the file's own name, and a file without "wrap" plays once.
    Write("Animations/Named.anim", R"({"name": "Blink", "curves": []})");
    EXPECT_EQ(Resources::Load<AnimationClip>("Animations/Named")->Name(), "Blink");
    EXPECT_EQ(Resources::Load<AnimationClip>("Animations/Named")->Wrap(),
              Engine::AnimationWrap::Once);
    // A missing file gives a null pointer, whereas a damaged one throws, as the next test shows.
    EXPECT_FALSE(Resources::Load<AnimationClip>("Animations/None"));
}

TEST_F(RenderAssetFiles, ADamagedClipNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The path goes as deep as the fault does: a key with three numbers is blamed as
    // `curves[0].keys[0]`, an empty key list or a negative time as `curves[0].keys`.
    const Case cases[] = {
        {R"({"wrap": "Loop"})", "curves"},
        {R"({"wrap": "Forever", "curves": []})", "wrap"},
        {R"({"curves": [{"keys": [[0, 1]]}]})", "curves[0].property"},
        {R"({"curves": [{"property": "Alpha"}]})", "curves[0].keys"},
        {R"({"curves": [{"property": "Alpha", "keys": []}]})", "curves[0].keys"},
        {R"({"curves": [{"property": "Glow", "keys": [[0, 1]]}]})", "curves[0].property"},
        {R"({"curves": [{"property": "Fill", "keys": [[0, 1, 2]]}]})", "curves[0].keys[0]"},
        {R"({"curves": [{"property": "Fill", "keys": [[-1, 1]]}]})", "curves[0].keys"},
        {R"({"curves": [{"property": "Fill", "keys": [[0, 1]], "ease": 1}]})", "curves[0].ease"},
        {R"({"curves": [)", ""},
        {R"({"events": [{"time": -1, "name": "Hit"}]})", "events[0].time"},
        {R"({"events": [{"time": 1}]})", "events[0].name"},
        {R"({"events": [{"time": 1, "name": "Hit", "argument": 2}]})", "events[0].argument"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Resources hands out an asset again once loaded, so each case gets a file name of its
        // own: C0, C1 and so on.
        const std::string name = "Animations/C" + std::to_string(i);
        Write(name + ".anim", cases[i].json);
        ExpectError<AnimationClip>(name, name + ".anim", cases[i].field);
    }
}

}  // namespace
