/*
 * Checks how a picture, with or without a `.sprite` settings file beside it, becomes a `Sprite`
 * and a `Texture`, and how a sprite inside an atlas is reached by path. Pictures are written to a
 * temporary root and loaded through `Resources`, often as both types, to show that the two share
 * one texture. Other tests cover late decoding and damaged files, some made by changing single
 * bytes of a real PNG. A missing picture gives null, a damaged one an `AssetError`.
 */
#include "engine/render/SpriteLoader.h"

#include <fstream>
#include <iterator>

#include "RenderAssetFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using Engine::Resources;
using Engine::Sprite;
using Engine::Texture;

TEST_F(RenderAssetFiles, APictureIsACentredSpriteOfAHundredPixelsPerUnit) {
    WritePng("Sprites/Ball.png", 128, 64, Engine::Color::White());
    std::shared_ptr<Sprite> ball = Resources::Load<Sprite>("Sprites/Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->Name(), "Ball");
    EXPECT_EQ(ball->PixelsPerUnit(), 100);
    EXPECT_EQ(ball->Pivot(), Engine::Vector2(0.5f, 0.5f));
    // Size is pixels divided by pixels per unit: 128 / 100 = 1.28 and 64 / 100 = 0.64.
    EXPECT_EQ(ball->Size(), Engine::Vector2(1.28f, 0.64f));
    EXPECT_EQ(ball->Border(), Engine::Vector4(0));
    EXPECT_EQ(ball->GetTexture()->Filter(), Engine::FilterMode::Bilinear);
    EXPECT_EQ(ball->GetTexture()->GetPixel(0, 0), Engine::Color::Black());  // top row first
    EXPECT_EQ(ball->GetTexture()->GetPixel(1, 0), Engine::Color::White());
    // One picture in memory for the sprite and the texture of that name.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Ball"), ball->GetTexture());
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Ball"), ball);
}

TEST_F(RenderAssetFiles, TheSettingsFileBesideAPictureGivesItsPlacementAndSampling) {
    WritePng("Sprites/Panel.png", 64, 32, Engine::Color::White());
    Write("Sprites/Panel.sprite", R"({"pixelsPerUnit": 32, "pivot": [0, 1],
        "border": [8, 4, 8, 4], "filter": "Point", "wrap": "Repeat"})");
    std::shared_ptr<Sprite> panel = Resources::Load<Sprite>("Sprites/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->PixelsPerUnit(), 32);
    EXPECT_EQ(panel->Pivot(), Engine::Vector2(0, 1));
    // At 32 pixels per unit the panel is 2 x 1 units. A pivot of (0, 1) puts the origin at its
    // top-left corner, so the lowest corner lies one unit below, at (0, -1).
    EXPECT_EQ(panel->LocalBounds().Min(), Engine::Vector2(0, -1));
    EXPECT_EQ(panel->Border(), Engine::Vector4(8, 4, 8, 4));
    EXPECT_EQ(panel->GetTexture()->Filter(), Engine::FilterMode::Point);
    EXPECT_EQ(panel->GetTexture()->Wrap(), Engine::WrapMode::Repeat);
    // Asking for the texture by itself must give the sampling from the settings file too, not the
    // defaults.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Panel")->Wrap(), Engine::WrapMode::Repeat);
}

TEST_F(RenderAssetFiles, MissingPicturesAreNull) {
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/None"));
    EXPECT_FALSE(Resources::Load<Texture>("Sprites/None"));
    // A name without a folder has no parent path that could be an atlas, and must still end in
    // null.
    EXPECT_FALSE(Resources::Load<Sprite>("None"));
    Write("Sprites/Lonely.sprite", R"({"pixelsPerUnit": 10})");  // settings without a picture
    // Settings do not make a sprite by themselves; without the picture the result is null and not
    // an error.
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Lonely"));
}

// A picture is checked whole when loaded and decoded only when its pixels are first needed.
TEST_F(RenderAssetFiles, PicturesAreDecodedWhenFirstNeeded) {
    // The corner is red here, so the decoded pixels can be told from a plain white fill.
    WritePng("Sprites/Late.png", 8, 4, Engine::Color::White(), {1, 0, 0, 1});
    std::shared_ptr<Texture> texture = Resources::Load<Texture>("Sprites/Late");
    ASSERT_TRUE(texture);
    // The size is known while the pixels are still pending. These checks must stay ahead of the
    // first `GetPixel`, which triggers the decoding.
    EXPECT_TRUE(texture->PixelsPending());
    EXPECT_EQ(8, texture->Width());
    EXPECT_EQ(4, texture->Height());
    EXPECT_EQ((Engine::Color{1, 0, 0, 1}), texture->GetPixel(0, 0));
    // The opposite corner of the 8 x 4 picture, at the last column and the last row.
    EXPECT_EQ(Engine::Color::White(), texture->GetPixel(7, 3));
    EXPECT_FALSE(texture->PixelsPending());

    // One changed byte inside the image data is caught by its chunk's checksum.
    std::ifstream in((root / "Sprites/Late.png").string(), std::ios::binary);
    // Reads the whole file as bytes; binary mode keeps line-end bytes from being translated.
    std::string torn{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t data = torn.find("IDAT");
    ASSERT_NE(std::string::npos, data);
    // The chunk's data begins 4 bytes after the start of its type name, so offset 6 is the third
    // data byte. Flipping one bit leaves the length and the layout intact, and just the checksum
    // no longer matches.
    torn[data + 6] = static_cast<char>(torn[data + 6] ^ 0x01);
    Write("Sprites/Torn2.png", torn);
    // The error comes from the load itself, although the pixels would not be decoded until later.
    ExpectError<Texture>("Sprites/Torn2", "Sprites/Torn2.png", "");
}

TEST_F(RenderAssetFiles, DamagedPicturesAndSettingsNameTheFileAndField) {
    // A shipped picture with a chunk length past the end of the file, which the decoder
    // reports with no reason; first, before any other failure leaves one behind.
    std::ifstream in(TARVO_ASSETS_DIR "/Sprites/Dot.png", std::ios::binary);
    std::string cut{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so byte 33 is the highest
    // byte of the next chunk's length. Inverting it makes that length enormous.
    cut[33] = static_cast<char>(cut[33] ^ 0xff);
    Write("Sprites/Cut.png", cut);
    ExpectError<Texture>("Sprites/Cut", "Sprites/Cut.png", "");

    struct Case {
        const char* settings;  // null: no settings file
        const char* file;
        const char* field;
    };
    // The number in the file name must equal the row's index, because the loop builds the names
    // from it; a row put in the middle means renumbering those after it. A top-level array parses
    // but is not an object, so like broken JSON it has no field to name.
    const Case cases[] = {
        {R"({"pixelsPerUnit": 0})", "Sprites/S0.sprite", "pixelsPerUnit"},
        {R"({"pixelsPerUnit": "NaN"})", "Sprites/S1.sprite", "pixelsPerUnit"},
        {R"({"pivot": [0.5]})", "Sprites/S2.sprite", "pivot"},
        {R"({"border": [20, 0, 20, 0]})", "Sprites/S3.sprite", "border"},  // 40 > 32 wide
        {R"({"border": [-1, 0, 0, 0]})", "Sprites/S4.sprite", "border"},
        {R"({"wrap": "Mirror"})", "Sprites/S5.sprite", "wrap"},
        {R"({"pixelPerUnit": 50})", "Sprites/S6.sprite", "pixelPerUnit"},
        {R"({"pivot": )", "Sprites/S7.sprite", ""},
        {"[]", "Sprites/S8.sprite", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Sprites/S" + std::to_string(i);
        // The picture is sound and 32 x 32 in all rows, so the settings are the one thing that can
        // fail.
        WritePng(name + ".png", 32, 32, Engine::Color::White());
        Write(name + ".sprite", cases[i].settings);
        ExpectError<Sprite>(name, cases[i].file, cases[i].field);
        // The repeat must throw again and not return something left over from the first attempt.
        ExpectError<Sprite>(name, cases[i].file, cases[i].field);  // not cached half-made
    }
    Write("Sprites/Torn.png", "\x89PNG\r\n\x1a\n not really");
    // The signature is right but what follows is no chunk. Loaded as either type, the error names
    // the picture and no field.
    ExpectError<Sprite>("Sprites/Torn", "Sprites/Torn.png", "");
    ExpectError<Texture>("Sprites/Torn", "Sprites/Torn.png", "");

    // A header declaring 16384 x 16384 RGBA, which would decode to 1 GiB: refused unread.
    std::string huge = "\x89PNG\r\n\x1a\n";
    constexpr char kHeader[] = "\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0";
    // The length is passed explicitly because the header contains zero bytes, at which a plain C
    // string would end; the 1 leaves out the literal's own terminator.
    huge += std::string(kHeader, sizeof kHeader - 1);
    // Four zero bytes stand where the checksum goes, then 1 MiB of filler. The error must be about
    // the size, so the dimensions are judged before either of these matters.
    huge += std::string(4, '\0') + std::string(1 << 20, '\0');
    Write("Sprites/Huge.png", huge);
    try {
        Resources::Load<Texture>("Sprites/Huge");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "Sprites/Huge.png");
        // The message has to give the declared dimensions, which shows that the size was the
        // reason for refusing.
        EXPECT_NE(error.Detail().find("16384 x 16384"), std::string::npos) << error.what();
    }
}

TEST_F(RenderAssetFiles, ASpriteOfAnAtlasIsNamedByTheAtlasAndTheSprite) {
    WritePng("Skins/skin_01.png", 16, 16, Engine::Color::White());
    WritePng("Skins/skin_02.png", 16, 16, Engine::Color::White());
    Write("Skins/Skins.atlas", R"({"sprites": ["Skins/skin_01", "Skins/skin_02"]})");

    // The sprite is asked for before the atlas, so this load has to bring the atlas in by itself.
    // The atlas loaded next is the same one, since its `skin_02` is the same object.
    std::shared_ptr<Sprite> second = Resources::Load<Sprite>("Skins/Skins/skin_02");
    ASSERT_TRUE(second);
    auto atlas = Resources::Load<Engine::SpriteAtlas>("Skins/Skins");
    EXPECT_EQ(second, atlas->Find("skin_02"));
    EXPECT_EQ(second->GetTexture(), atlas->GetTexture());
    EXPECT_EQ(Resources::Load<Sprite>("Skins/Skins/skin_02"), second);
    // The picture itself is still a sprite of its own, apart from the atlas.
    EXPECT_NE(Resources::Load<Sprite>("Skins/skin_02")->GetTexture(), atlas->GetTexture());

    // Neither an atlas without that sprite nor a folder without that atlas is an error; both give
    // null.
    EXPECT_FALSE(Resources::Load<Sprite>("Skins/Skins/skin_03"));
    EXPECT_FALSE(Resources::Load<Sprite>("Skins/Other/skin_01"));
    Write("Skins/Broken.atlas", R"({"sprites": ["Skins/skin_09"]})");
    // The atlas exists but lists a picture that does not, so the sprite's load passes on the
    // atlas's own error, with its file and the entry at fault.
    ExpectError<Sprite>("Skins/Broken/skin_09", "Skins/Broken.atlas", "sprites[0]");
}

}  // namespace
