// Makes the game's sounds from assets/Audio/recipes.json, or checks that the committed ones
// still match their recipes:
//
//     sfxgen RECIPES ASSET_ROOT           writes every sound under ASSET_ROOT/Audio as Ogg Vorbis
//     sfxgen --check RECIPES ASSET_ROOT   exit status 1 when a sound is missing or differs
//     sfxgen --wav RECIPES FOLDER         writes them as WAV files too, for listening and sox
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MusicTrack.h"
#include "OggWriter.h"
#include "SoundEffect.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/WavWriter.h"

namespace {

// Vorbis quality of effects (short, so rich) and of music (long, so small).
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.0f;
// Windows of the comparison and the loudness they may differ by after the codec.
constexpr double kWindowSeconds = 0.05;
constexpr double kToleranceDb = 1.5;
constexpr double kQuietDb = -45;

double WindowDb(const std::vector<float>& interleaved, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first * 2; i < (first + count) * 2 && i < interleaved.size(); ++i)
        sum += double(interleaved[i]) * interleaved[i];
    return 10 * std::log10(sum / double(2 * count) + 1e-20);
}

// Why the committed file is not what the recipe makes, or "" when it is.
std::string Difference(const std::vector<float>& made, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "is missing";
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Engine::PcmSound committed;
    try {
        committed = Engine::AudioDecoder::Decode(bytes);
    } catch (const std::exception& error) {
        return std::string("cannot be read: ") + error.what();
    }
    if (committed.channels != 2 || committed.samples.size() != made.size())
        return "has another length";
    std::vector<float> decoded(committed.samples.size());
    for (size_t i = 0; i < decoded.size(); ++i) decoded[i] = float(committed.samples[i]) / 32767.0f;
    const size_t window = size_t(kWindowSeconds * committed.sampleRate);
    for (size_t at = 0; at + window <= made.size() / 2; at += window) {
        const double want = WindowDb(made, at, window), got = WindowDb(decoded, at, window);
        if (want > kQuietDb && std::abs(want - got) > kToleranceDb)
            return "differs at " + std::to_string(double(at) / committed.sampleRate) + " s";
    }
    return "";
}

struct Made {
    std::string name;
    std::vector<float> samples;
    float quality;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (argc != 3 && mode != "--check" && mode != "--wav") {
        std::cerr << "usage: sfxgen [--check | --wav] RECIPES ASSET_ROOT\n";
        return 2;
    }
    const std::filesystem::path recipes = argv[argc - 2];
    const std::filesystem::path root = argv[argc - 1];
    try {
        std::ifstream in(recipes);
        if (!in) throw std::runtime_error(recipes.string() + " cannot be read");
        const nlohmann::json recipe = nlohmann::json::parse(in);
        std::vector<Made> made;
        for (const nlohmann::json& effect : recipe.at("effects"))
            made.push_back({effect.at("name").get<std::string>(),
                            SfxGen::SoundEffect::Render(effect).Interleaved(), kEffectQuality});
        for (const nlohmann::json& track : recipe.at("music"))
            made.push_back({track.at("name").get<std::string>(),
                            SfxGen::MusicTrack::Render(track).Interleaved(), kMusicQuality});
        int stale = 0;
        for (const Made& sound : made) {
            if (mode == "--wav") {
                std::filesystem::create_directories(root);
                Engine::WavWriter wav((root / (sound.name + ".wav")).string(), 44100, 2);
                wav.Write(sound.samples);
                wav.Close();
                continue;
            }
            const std::filesystem::path file = root / "Audio" / (sound.name + ".ogg");
            if (mode == "--check") {
                if (const std::string why = Difference(sound.samples, file); !why.empty()) {
                    std::cerr << "sfxgen: Audio/" << sound.name << ".ogg " << why << "\n";
                    ++stale;
                }
                continue;
            }
            std::filesystem::create_directories(file.parent_path());
            SfxGen::WriteOgg(file.string(), sound.samples, 44100, sound.quality);
        }
        if (stale > 0) {
            std::cerr << "sfxgen: " << stale << " sound(s) out of date; run the 'sounds' target\n";
            return 1;
        }
        if (mode != "--check") std::cout << "sfxgen: wrote " << made.size() << " sounds\n";
    } catch (const std::exception& error) {
        std::cerr << "sfxgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
