#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/data/Level.h"

namespace PaletteCheck {

/// One text of a scene against what is drawn behind it, in the vision where it is lowest.
struct TextFigures {
    std::string where;  // the file, the object's path, and the palette for tinted texts
    double contrast = 0;
};

/// Every text (`Text`, `SdfText`) of a scene or prefab file against what is drawn behind it:
/// `background` (the game scene's clear colour) under the images of the text's ancestors, each
/// blended in by its colour's alpha (a sprite's own pixels taken as white, an image of alpha 0
/// as not drawn), the text's colour blended over that by its alpha (a text of alpha 0, which
/// an animation shows, at full opacity). The level controller's texts tinted at run time are
/// measured in each palette: the current level's number in either ball's colour, the next
/// level's ink on its marker in either ball's colour, or in the ball's colour without the
/// marker. Throws `std::runtime_error` naming the file when it cannot be read.
std::vector<TextFigures> MeasureTexts(const std::filesystem::path& file, Engine::Color background,
                                      const std::vector<Tarvo::Level>& palettes);

}  // namespace PaletteCheck
