/*
 * Saves and loads PNG pictures as real files and checks that the pixels survive the round trip.
 * The other tests make the write fail and check that a RenderFileError names the path and the
 * system's cause, and that a picture cut short is not left behind. The pictures are filled with
 * repeatable noise, which keeps the files large enough to hit a size limit.
 */
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFileError.h"
#include "engine/render/Texture.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::ImageFile;
using Engine::Texture;
using Engine::TextureFormat;

// Every byte different from its neighbours, so that a shifted row or a swapped channel shows,
// and no compression shrinks it much.
std::vector<uint8_t> Noise(size_t count) {
    std::vector<uint8_t> bytes(count);
    // A fixed starting state gives the same bytes on each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
        state = state * 1664525u + 1013904223u;
        // Takes the top bits because the low bits of such a generator repeat after a short period;
        // the lowest one merely alternates.
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

std::unique_ptr<Texture> NoisePicture(int width, int height,
                                      TextureFormat format = TextureFormat::RGBA8) {
    auto picture = std::make_unique<Texture>("noise", width, height, format);
    // Casting the width first makes the whole product a size_t. A 7 × 5 RGBA picture needs 7 · 5 ·
    // 4 = 140 bytes.
    picture->SetPixels(Noise(size_t(width) * height * Texture::BytesPerPixel(format)));
    return picture;
}

class ImageFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder{"tarvo-image-file"};
};

TEST_F(ImageFileTest, ASavedPictureReadsBackPixelForPixel) {
    const auto colour = NoisePicture(7, 5);
    ImageFile::SavePng(*colour, (folder / "colour.png").string());
    EXPECT_EQ(ImageFile::LoadPng((folder / "colour.png").string())->Pixels(), colour->Pixels());

    // One channel reads back as grey, opaque.
    const auto grey = NoisePicture(3, 2, TextureFormat::R8);
    ImageFile::SavePng(*grey, (folder / "grey.png").string());
    std::vector<uint8_t> expected;
    for (uint8_t v : grey->Pixels()) expected.insert(expected.end(), {v, v, v, 255});
    EXPECT_EQ(ImageFile::LoadPng((folder / "grey.png").string())->Pixels(), expected);
}

TEST_F(ImageFileTest, AFileThatCannotBeWrittenThrowsNamingItAndTheCause) {
    fs::create_directory(folder / "a folder");
    struct Case {
        fs::path path;
        std::string cause;
    };
    // On Linux /dev/full can be opened but fails each write as if the disk were full; the other
    // two paths cannot be opened for writing at all.
    for (const Case& c :
         {Case{"/dev/full", "No space left on device"}, Case{folder / "a folder", "Is a directory"},
          Case{folder / "missing" / "shot.png", "No such file or directory"}}) {
        SCOPED_TRACE(c.path.string());
        try {
            ImageFile::SavePng(*NoisePicture(64, 64), c.path.string());
            ADD_FAILURE() << "saved";
        } catch (const Engine::RenderFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("'" + c.path.string() + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
    // Cleaning up after a failed save must not delete a device or folder that was there before,
    // nor may saving create the missing parent.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_directory(folder / "a folder"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(ImageFileTest, APictureCutShortByAFileSizeLimitIsRemoved) {
    const fs::path path = folder / "shot.png";
    // Over the limit whatever the compression: noise does not shrink.
    const auto picture = NoisePicture(256, 256);
    // The limit holds for a whole process, and an ordinary process cannot raise its hard limit
    // again, so a child takes it on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB against 256 · 256 · 4 = 262,144 bytes of noise. With SIGXFSZ ignored, going over
        // the limit makes the write fail with "File too large" and does not kill the child.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // `_exit` ends the child without running destructors or exit handlers, so the test folder
        // stays for the parent to look into.
        try {
            ImageFile::SavePng(*picture, path.string());
        } catch (const Engine::RenderFileError& e) {
            ::_exit(std::string(e.what()).find("File too large") != std::string::npos ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself, hence this check first.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save did not throw; 2: another cause";
    // The message is built only when the check fails, and then the file exists, so asking for its
    // size works.
    EXPECT_FALSE(fs::exists(path)) << fs::file_size(path) << " bytes left";
}

}  // namespace
