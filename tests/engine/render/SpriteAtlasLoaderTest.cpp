/*
 * Loads `.atlas` files, which list pictures to be packed into one texture, and checks the packed
 * result and the errors. The first test writes pictures with a black top-left pixel, finds the
 * sprites by name and reads the shared texture where their rectangles point. The second feeds
 * damaged atlases and damaged members to `ExpectError`, which tells whether the blame falls on the
 * atlas or on the listed file.
 */
#include "engine/render/SpriteAtlasLoader.h"

#include "RenderAssetFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using Engine::Color;
using Engine::Resources;
using Engine::SpriteAtlas;

TEST_F(RenderAssetFiles, AnAtlasPacksItsPicturesAsNamedSpritesOfOneTexture) {
    // `colours`, `names` and `sizes` run in parallel with the sprite list of the atlas, so the
    // loop below can use one index for all three.
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    WritePng("Skins/skin_01.png", 16, 8, colours[0]);
    WritePng("Skins/skin_02.png", 32, 32, colours[1]);
    WritePng("Icons/star.png", 8, 8, colours[2]);
    // The settings file beside the picture must still apply once the picture is packed; the checks
    // on `star` at the end look for these values.
    Write("Icons/star.sprite", R"({"pixelsPerUnit": 16, "pivot": [0, 0], "border": [1, 2, 3, 4]})");
    Write("Skins/Skins.atlas",
          R"({"sprites": ["Skins/skin_01", "Skins/skin_02", "Icons/star"], "padding": 1})");

    std::shared_ptr<SpriteAtlas> atlas = Resources::Load<SpriteAtlas>("Skins/Skins");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Name(), "Skins");
    ASSERT_EQ(atlas->Sprites().size(), 3u);
    const char* names[] = {"skin_01", "skin_02", "star"};
    const Engine::Vector2 sizes[] = {{16, 8}, {32, 32}, {8, 8}};
    const Engine::Texture& texture = *atlas->GetTexture();
    // Has to be asked before the first `GetPixel`, which needs the pixels and so has them filled
    // in.
    EXPECT_TRUE(texture.PixelsPending()) << "packed from the pictures' sizes; filled when drawn";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        std::shared_ptr<Engine::Sprite> sprite = atlas->Find(names[i]);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->GetTexture(), atlas->GetTexture());
        EXPECT_EQ(sprite->PixelRect().Size(), sizes[i]);
        // The picture's pixels are where the sprite says, top-left corner included (rects
        // count rows from the bottom, the texture from the top).
        const Engine::Rect r = sprite->PixelRect();
        // Turns the rectangle's bottom-up rows into the texture's top-down ones. In a texture 64
        // high, a rectangle with y 10 and height 8 has its top row at 64 - 18 = 46 and its bottom
        // row at 64 - 10 - 1 = 53.
        const int left = int(r.x), top = texture.Height() - int(r.y + r.height);
        EXPECT_EQ(texture.GetPixel(left, top), Color::Black());
        // One pixel to the right of the black corner the fill colour begins; together the two
        // catch a picture that is flipped or off by one.
        EXPECT_EQ(texture.GetPixel(left + 1, top), colours[i]);
        EXPECT_EQ(texture.GetPixel(int(r.x + r.width) - 1, texture.Height() - int(r.y) - 1),
                  colours[i]);
        // Reading at `left - 1` relies on the padding also being kept along the left edge of the
        // texture.
        EXPECT_EQ(texture.GetPixel(left - 1, top).a, 0);  // padding stays clear
    }
    EXPECT_EQ(atlas->Find("star")->PixelsPerUnit(), 16);
    EXPECT_EQ(atlas->Find("star")->Pivot(), Engine::Vector2(0, 0));
    EXPECT_EQ(atlas->Find("star")->Border(), Engine::Vector4(1, 2, 3, 4));
    // No settings file lies beside this picture, so it keeps the default.
    EXPECT_EQ(atlas->Find("skin_01")->PixelsPerUnit(), 100);
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Skins/Skins"), atlas);
    EXPECT_FALSE(Resources::Load<SpriteAtlas>("Skins/None"));
}

TEST_F(RenderAssetFiles, ADamagedAtlasNamesTheFileAndTheField) {
    // Two pictures share the file name `a` in different folders. Sprites are named by the last
    // part of the path, so listing both is a clash, reported at the second entry.
    WritePng("Pics/a.png", 16, 16, Color::White());
    WritePng("Other/a.png", 16, 16, Color::White());
    WritePng("Pics/big.png", 100, 100, Color::White());
    struct Case {
        const char* json;
        const char* field;
    };
    // A bad entry is named by its index, a fault of the list as a whole by `sprites`. A `maxSize`
    // of 100 is refused as a value, whereas 64 is accepted and the failure is then the 100 x 100
    // picture that cannot fit.
    const Case cases[] = {
        {R"({"sprites": []})", "sprites"},
        {R"({"padding": 2})", "sprites"},
        {R"({"sprites": "Pics/a"})", "sprites"},
        {R"({"sprites": ["Pics/a", "Pics/b"]})", "sprites[1]"},
        {R"({"sprites": ["Pics/a", "Other/a"]})", "sprites[1]"},  // two sprites named "a"
        {R"({"sprites": ["../Pics/a"]})", "sprites[0]"},
        {R"({"sprites": ["Pics/a"], "padding": -1})", "padding"},
        {R"({"sprites": ["Pics/a"], "maxSize": 100})", "maxSize"},
        {R"({"sprites": ["Pics/big"], "maxSize": 64})", "sprites"},  // does not fit
        {R"({"sprites": ["Pics/a"], "size": 64})", "size"},
        {R"({"sprites": ["Pics/a"],)", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Atlases/A" + std::to_string(i);
        Write(name + ".atlas", cases[i].json);
        ExpectError<SpriteAtlas>(name, name + ".atlas", cases[i].field);
    }
    // A damaged picture or settings file of a listed sprite is named itself.
    Write("Pics/torn.png", "not a picture");
    // The atlas itself is well formed, so the error has to carry the picture's path and no field.
    Write("Atlases/Torn.atlas", R"({"sprites": ["Pics/torn"]})");
    ExpectError<SpriteAtlas>("Atlases/Torn", "Pics/torn.png", "");
    // Borders of 9 on both sides need 18 pixels of a picture 16 wide. The file is written after
    // the table has run, since the rows above list `Pics/a` and could otherwise report this error
    // instead of their own.
    Write("Pics/a.sprite", R"({"border": [9, 0, 9, 0]})");
    Write("Atlases/Border.atlas", R"({"sprites": ["Pics/a"]})");
    ExpectError<SpriteAtlas>("Atlases/Border", "Pics/a.sprite", "border");
}

}  // namespace
