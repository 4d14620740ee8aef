// Checks that every palette of a GameData file keeps its colours apart for players with full
// colour vision and with each kind of dichromacy, each colour clear of the background, and the
// next level's number clear of its marker in either ball's colour:
//
//     palettecheck GAMEDATA SCENE    prints the figures; exit status 1 when a palette fails
//
// SCENE is the scene whose camera clears the play area, the background the lines fly over, and
// whose level controller names the colour of the number on the marker.
#include <iostream>

#include "tools/palettecheck/PaletteReport.h"
#include "tools/palettecheck/PaletteSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: palettecheck GAMEDATA SCENE\n";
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
