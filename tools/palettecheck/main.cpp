// Checks that every palette of a GameData file keeps its colours apart for players with full
// colour vision and with each kind of dichromacy, each colour clear of the background, and the
// next level's number clear of its marker in either ball's colour:
//
//     palettecheck GAMEDATA SCENE    prints the figures; exit status 1 when a palette fails
//
// SCENE is the scene whose camera clears the play area, the background the lines fly over, and
// whose level controller names the colour of the number on the marker. With --texts, every
// text of SCENE and of each further scene or prefab keeps a contrast of 4.5 to what is drawn
// behind it, in every palette and vision:
//
//     palettecheck --texts GAMEDATA SCENE [FILE...]
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "tools/palettecheck/PaletteReport.h"
#include "tools/palettecheck/PaletteSource.h"
#include "tools/palettecheck/TextContrast.h"

namespace {

constexpr double kTextContrast = 4.5;

int CheckTexts(int argc, char** argv) {
    const auto palettes = PaletteCheck::ReadPalettes(argv[0]);
    const Engine::Color background = PaletteCheck::ReadBackground(argv[1]);
    int failed = 0, texts = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& text : PaletteCheck::MeasureTexts(argv[i], background, palettes)) {
            ++texts;
            std::cout << fmt::format("{:6.2f}  {}\n", text.contrast, text.where);
            if (text.contrast >= kTextContrast) continue;
            ++failed;
            std::cerr << fmt::format("palettecheck: {} has a contrast of {:.2f} to what is behind "
                                     "it, below {}\n",
                                     text.where, text.contrast, kTextContrast);
        }
    }
    std::cout << fmt::format("{} of {} texts below a contrast of {}\n", failed, texts,
                             kTextContrast);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--texts") {
        try {
            return CheckTexts(argc - 2, argv + 2);
        } catch (const std::exception& error) {
            std::cerr << "palettecheck: " << error.what() << "\n";
            return 1;
        }
    }
    if (argc != 3) {
        std::cerr << "usage: palettecheck GAMEDATA SCENE\n"
                     "       palettecheck --texts GAMEDATA SCENE [FILE...]\n";
        return 2;
    }
    try {
        const PaletteCheck::PaletteReport report =
            PaletteCheck::Report(PaletteCheck::ReadPalettes(argv[1]),
                                 PaletteCheck::ReadBackground(argv[2]),
                                 PaletteCheck::ReadMarkerInk(argv[2]));
        std::cout << report.table;
        for (const std::string& problem : report.problems)
            std::cerr << "palettecheck: " << problem << "\n";
        return report.problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "palettecheck: " << error.what() << "\n";
        return 1;
    }
}
