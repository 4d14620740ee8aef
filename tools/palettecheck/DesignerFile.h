#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/JsonError.h"
#include "engine/assets/JsonRecord.h"

namespace PaletteCheck {

/// Reads a designer JSON file and runs `read` on it, naming the file (and the field) in any
/// error either raises, as `std::runtime_error`.
template <class F>
auto InFile(const std::filesystem::path& path, F read) {
    try {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot be opened");
        std::stringstream text;
        text << in.rdbuf();
        return read(Engine::Json::Parse(text.str()));
    } catch (const Engine::JsonError& error) {
        throw std::runtime_error(path.string() + ": field '" + error.Field() +
                                 "': " + error.Detail());
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

}  // namespace PaletteCheck
