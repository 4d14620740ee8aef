// Checks a picture the game saved against the colours expected at places of it:
//
//     e2e_picture_check PICTURE.png [--level L] [--tolerance T] CHECK...
//
// Places are fractions of the picture from its top-left corner. A check is one of
//     X,Y=COLOUR            the pixel at that point has the colour
//     X0,Y0,X1,Y1~COLOUR    a few pixels of the box have it
//     X0,Y0,X1,Y1!COLOUR    no pixel of the box has it
//     X0,Y0,X1,Y1@OTHER.png the box is as in that picture beside this one, pixel by pixel
//     size=WxH              the picture's size in pixels
// A colour is `#rrggbb`, or `ball0`, `ball1` and `hole` of level L's palette and `background`,
// the game scene's clear colour, both read from the designer data; colours match within T
// (default 40) on each channel. Exit 0 when every check holds, 1 naming each that does not with
// the colour expected and the one seen, 2 for a bad argument.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "tools/palettecheck/PaletteSource.h"

namespace {

// A box shows a colour in this many pixels at least, so that no stray blend of an edge counts.
constexpr int kFewestPixels = 4;

struct Rgb {
    int r = 0, g = 0, b = 0;
    // The largest difference on a single channel, not a sum, so a tolerance bounds each channel
    // separately: #102030 against #143028 differs by 4, 16 and 8, which gives 16.
    int DistanceTo(const Rgb& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    std::string Hex() const { return fmt::format("#{:02x}{:02x}{:02x}", r, g, b); }
};

Rgb FromColor(const Engine::Color& c) {
    // Clamps before scaling, so values outside 0 to 1 still fit a byte, and rounds instead of
    // truncating: 0.5 becomes 127.5 and then 128.
    auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

struct Picture {
    std::string path;
    std::shared_ptr<Engine::Texture> texture;
    int width = 0, height = 0;

    // Does not check its range: x and y must lie inside the picture, as the results of X and Y do.
    Rgb At(int x, int y) const {
        // Four bytes per pixel, row after row; the fourth is skipped. With a width of 100, pixel
        // (3, 2) starts at (2 * 100 + 3) * 4 = 812.
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        const auto& p = texture->Pixels();
        return {p[i], p[i + 1], p[i + 2]};
    }
    // The fraction 1 would land one past the last column, hence the clamp: in a picture 800 wide,
    // 0.5 gives 400 and 1 gives 799.
    int X(float fraction) const { return std::clamp(int(fraction * float(width)), 0, width - 1); }
    int Y(float fraction) const { return std::clamp(int(fraction * float(height)), 0, height - 1); }
};

// Turns colour names into values. The designer data is read when a name first needs it, so checks
// that use just #rrggbb work without the asset files.
class Colours {
public:
    explicit Colours(int level) : m_level(level) {}

    Rgb Named(const std::string& name) {
        if (name.size() == 7 && name[0] == '#') {
            unsigned value = 0;
            // All six digits must be consumed. "#12g456" stops at the g, matches no name below
            // either and ends in the throw. A good value is split by shifts: #ff8000 gives 255,
            // 128, 0.
            const auto [end, error] = std::from_chars(name.data() + 1, name.data() + 7, value, 16);
            if (error == std::errc() && end == name.data() + 7)
                return {int(value >> 16), int((value >> 8) & 0xff), int(value & 0xff)};
        }
        if (name == "background")
            return FromColor(PaletteCheck::ReadBackground(Asset("Scenes/Game.scene")));
        if (name == "ball0" || name == "ball1" || name == "hole") {
            if (m_palettes.empty()) m_palettes = PaletteCheck::ReadPalettes(Asset("GameData.json"));
            // Levels count from 1 and wrap around the palettes: with 5 of them, level 5 takes
            // index 4 and level 6 index 0 again. Adding count before the second remainder keeps
            // the index from going negative.
            const int count = int(m_palettes.size());
            const Tarvo::Level& palette =
                m_palettes[size_t(((m_level - 1) % count + count) % count)];
            return FromColor(name == "ball0"   ? palette.m_color1
                             : name == "ball1" ? palette.m_color2
                                               : palette.m_colorIndestructible);
        }
        // Thrown as invalid_argument, which main turns into exit code 2 and not into a failed
        // check.
        throw std::invalid_argument(fmt::format("'{}' is not a colour", name));
    }

private:
    // An empty TARVO_ASSETS counts as unset and falls back to the directory compiled in.
    static std::string Asset(const char* name) {
        const char* root = std::getenv("TARVO_ASSETS");
        return fmt::format("{}/{}", root && *root ? root : TARVO_ASSETS_DIR, name);
    }

    int m_level;
    // Empty until a palette colour is first asked for, then kept for the checks that follow.
    std::vector<Tarvo::Level> m_palettes;
};

std::vector<float> Fractions(const std::string& text) {
    std::vector<float> values;
    size_t at = 0;
    // Runs up to and including the end of the text, so that the empty part after a trailing comma
    // in "0.5," is seen and rejected. Empty text is rejected the same way.
    while (at <= text.size()) {
        // Without a further comma the part ends with the text, and the step past it then ends the
        // loop.
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        size_t used = 0;
        // Stays -1 when stof throws, which the range test below refuses. An empty part needs this,
        // because its used count of 0 equals its size.
        float value = -1;
        try {
            value = std::stof(part, &used);
        } catch (const std::exception&) {
        }
        // The used count catches trailing characters, as in "0.5x". The range is written as a
        // negated condition so that NaN fails it too.
        if (used != part.size() || !(value >= 0 && value <= 1))
            throw std::invalid_argument(fmt::format("'{}' is not a fraction from 0 to 1", part));
        values.push_back(value);
        at = comma + 1;
    }
    return values;
}

Picture Load(const std::string& path) {
    Picture picture;
    picture.path = path;
    picture.texture = Engine::ImageFile::LoadPng(path);
    picture.width = picture.texture->Width();
    picture.height = picture.texture->Height();
    return picture;
}

// A box of the picture against the same box of another of the same size, pixel by pixel.
std::optional<std::string> SameAs(const Picture& picture, const std::string& boxText,
                                  const std::string& otherPath, int tolerance) {
    const std::vector<float> place = Fractions(boxText);
    if (place.size() != 4 || place[2] <= place[0] || place[3] <= place[1])
        throw std::invalid_argument(
            fmt::format("'{}': a box is X0,Y0,X1,Y1 with X0<X1, Y0<Y1", boxText));
    // The other name is resolved against the folder of the checked picture, not the working
    // directory.
    const Picture other =
        Load((std::filesystem::path(picture.path).parent_path() / otherPath).string());
    // A size mismatch is a failed check, not a bad argument: the same fractions would point at
    // different pixels.
    if (other.width != picture.width || other.height != picture.height)
        return fmt::format("{} is {}x{} pixels, not {}x{}", otherPath, other.width, other.height,
                           picture.width, picture.height);
    // Both edges belong to the box: in a picture 100 wide, 0.25 to 0.5 covers columns 25 to 50,
    // which is 26 of them.
    const int x0 = picture.X(place[0]), y0 = picture.Y(place[1]);
    const int x1 = picture.X(place[2]), y1 = picture.Y(place[3]);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgb seen = picture.At(x, y);
            const Rgb there = other.At(x, y);
            if (seen.DistanceTo(there) > tolerance)
                return fmt::format(
                    "box ({}, {})-({}, {}): pixel ({}, {}) is {}, {} in {} (within {})", x0, y0, x1,
                    y1, x, y, seen.Hex(), there.Hex(), otherPath, tolerance);
        }
    return std::nullopt;
}

// The failure of one check, or nothing when it holds.
std::optional<std::string> Check(const Picture& picture, const std::string& check, Colours& colours,
                                 int tolerance) {
    // Has to come before the search for marks, which would take the '=' of "size=" for that of a
    // point.
    if (check.rfind("size=", 0) == 0) {
        const std::string seen = fmt::format("{}x{}", picture.width, picture.height);
        // Compared as text, so the size must be written just as it is printed, for example
        // 800x600.
        if (seen == check.substr(5)) return std::nullopt;
        return fmt::format("expected a picture of {} pixels, seen {}", check.substr(5), seen);
    }
    // Looked for before the other marks, because the file name after it may itself contain '=',
    // '~' or '!'.
    if (const size_t at = check.find('@'); at != std::string::npos)
        return SameAs(picture, check.substr(0, at), check.substr(at + 1), tolerance);
    const size_t mark = check.find_first_of("=~!");
    if (mark == std::string::npos)
        throw std::invalid_argument(fmt::format("'{}' is not a check", check));
    const std::vector<float> place = Fractions(check.substr(0, mark));
    const std::string name = check.substr(mark + 1);
    const Rgb expected = colours.Named(name);
    const std::string wanted = fmt::format("{} {} (within {})", name, expected.Hex(), tolerance);
    if (check[mark] == '=') {
        if (place.size() != 2)
            throw std::invalid_argument(fmt::format("'{}': a point is X,Y", check));
        const int x = picture.X(place[0]), y = picture.Y(place[1]);
        const Rgb seen = picture.At(x, y);
        // A distance equal to the tolerance still matches.
        if (seen.DistanceTo(expected) <= tolerance) return std::nullopt;
        return fmt::format("pixel ({}, {}): expected {}, seen {}", x, y, wanted, seen.Hex());
    }
    if (place.size() != 4 || place[2] <= place[0] || place[3] <= place[1])
        throw std::invalid_argument(
            fmt::format("'{}': a box is X0,Y0,X1,Y1 with X0<X1, Y0<Y1", check));
    const int x0 = picture.X(place[0]), y0 = picture.Y(place[1]);
    const int x1 = picture.X(place[2]), y1 = picture.Y(place[3]);
    int matching = 0;
    Rgb nearest, firstMatch;
    // Above the largest possible distance of 255, so the first pixel looked at always becomes the
    // nearest.
    int nearestDistance = 1000;
    int firstX = 0, firstY = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgb seen = picture.At(x, y);
            const int distance = seen.DistanceTo(expected);
            // The strict comparison keeps the first of several equally near pixels. It stands
            // before the tolerance test so that pixels that do not match are considered too.
            if (distance < nearestDistance) nearest = seen, nearestDistance = distance;
            if (distance > tolerance) continue;
            if (matching++ == 0) firstMatch = seen, firstX = x, firstY = y;
        }
    const std::string box = fmt::format("box ({}, {})-({}, {})", x0, y0, x1, y1);
    if (check[mark] == '~') {
        // Three matching pixels still fail, so the box itself has to span at least four.
        if (matching >= kFewestPixels) return std::nullopt;
        return fmt::format("{}: expected {} pixels of {} at least, seen {}; the nearest {}", box,
                           kFewestPixels, wanted, matching, nearest.Hex());
    }
    // Just '!' is left here, and a single matching pixel is enough to fail it.
    if (matching == 0) return std::nullopt;
    return fmt::format("{}: expected no {}, seen {} pixels of it, the first {} at ({}, {})", box,
                       wanted, matching, firstMatch.Hex(), firstX, firstY);
}

}  // namespace

int main(int argc, char** argv) {
    int level = 1;
    int tolerance = 40;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        // Looks only at the place right after the picture and removes what it used, so the next
        // option moves up into that place: "p.png --level 3 size=8x8" becomes "p.png size=8x8".
        auto option = [&](const char* name, int& value) {
            if (arguments.size() < 3 || arguments[1] != name) return false;
            value = std::stoi(arguments[2]);
            arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
            return true;
        };
        // The work happens in the condition. Options may come in either order, and a repeated one
        // takes its last value; the first argument that is no option ends the loop.
        while (option("--level", level) || option("--tolerance", tolerance)) {
        }
        if (arguments.size() < 2 || level < 1 || tolerance < 0)
            throw std::invalid_argument(
                "usage: e2e_picture_check PICTURE.png [--level L] [--tolerance T] CHECK...");
        const Picture picture = Load(arguments[0]);
        Colours colours(level);
        int failed = 0;
        // Goes on after a failed check, so one run names each failure. A malformed check throws
        // and ends the run at once.
        for (size_t i = 1; i < arguments.size(); ++i)
            if (const std::optional<std::string> fault =
                    Check(picture, arguments[i], colours, tolerance)) {
                std::fprintf(stderr, "%s: %s: %s\n", arguments[0].c_str(), arguments[i].c_str(),
                             fault->c_str());
                ++failed;
            }
        return failed ? 1 : 0;
    } catch (const std::invalid_argument& e) {
        // This handler has to precede the one for std::exception, which would also catch
        // invalid_argument and return 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
