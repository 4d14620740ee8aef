#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Color.h"
#include "game/data/Level.h"

namespace PaletteCheck {

/// The palettes (`m_level`) of a GameData file; throws `std::runtime_error` naming the file
/// and field when it cannot be read or holds none.
std::vector<Tarvo::Level> ReadPalettes(const std::filesystem::path& gameData);

/// The clear colour of the first camera among a scene file's root objects, which is what the
/// lines fly over; throws `std::runtime_error` when the scene has no camera with one.
Engine::Color ReadBackground(const std::filesystem::path& scene);

/// The colour of the next level's number on its marker, a disc in a ball's colour: the
/// `m_levelNextInk` of the first `GameController` among a scene file's root objects; throws
/// `std::runtime_error` when the scene has none.
Engine::Color ReadMarkerInk(const std::filesystem::path& scene);

}  // namespace PaletteCheck
