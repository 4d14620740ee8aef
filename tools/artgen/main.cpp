// Makes the game's pictures from assets/Art/recipes.json, or checks that the committed ones
// still match their recipes:
//
//     artgen RECIPES ASSET_ROOT           writes every picture under ASSET_ROOT
//     artgen --check RECIPES ASSET_ROOT   exit status 1 when a picture is missing or differs
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "tools/artgen/ArtRecipe.h"

namespace {

// A missing file, an unreadable one and a different picture all give false, so the caller reports
// them alike. The error_code overload keeps a failed file lookup from throwing.
bool SamePixels(const Engine::Texture& made, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    try {
        std::shared_ptr<Engine::Texture> committed = Engine::ImageFile::LoadPng(file.string());
        // Sizes are compared as well as pixels, because a 2 x 8 and a 4 x 4 picture hold the same
        // number of bytes.
        return committed->Width() == made.Width() && committed->Height() == made.Height() &&
               committed->Pixels() == made.Pixels();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Returns 0 on success, 1 when a picture is stale or an error was thrown, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    // argc is tested first, so argv[1] is read only when it exists.
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: artgen [--check] RECIPES ASSET_ROOT\n";
        return 2;
    }
    const std::filesystem::path recipes = argv[check ? 2 : 1];
    const std::filesystem::path root = argv[check ? 3 : 2];
    try {
        // The whole recipes file is checked here, before the first picture is written.
        const ArtGen::ArtRecipe recipe = ArtGen::ArtRecipe::Read(recipes);
        int stale = 0;
        for (const ArtGen::PictureRecipe& picture : recipe.pictures) {
            std::shared_ptr<Engine::Texture> made = recipe.Render(picture);
            const std::filesystem::path file = root / picture.file;
            if (check) {
                if (!SamePixels(*made, file)) {
                    std::cerr << "artgen: " << picture.file << " differs from its recipe\n";
                    // Counts on instead of stopping, so one run lists every stale picture.
                    ++stale;
                }
                continue;
            }
            // Picture names may contain folders that don't exist yet; existing ones are no error.
            std::filesystem::create_directories(file.parent_path());
            Engine::ImageFile::SavePng(*made, file.string());
        }
        if (stale > 0) {
            std::cerr << "artgen: " << stale << " picture(s) out of date; run the 'art' target\n";
            return 1;
        }
        if (!check) std::cout << "artgen: wrote " << recipe.pictures.size() << " pictures\n";
    } catch (const std::exception& error) {
        // Pictures saved before the error stay on disk, so a failed run can leave a mix of new and
        // old ones.
        std::cerr << "artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
