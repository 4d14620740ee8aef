// The game's window frame as a player gets it: the real game scene through the SDL backend on
// SDL's offscreen driver (llvmpipe where there is no GPU), with glFinish after each swap so
// that a frame's GPU work is paid within it. For each window size it measures, in the same
// process and interleaved round by round:
//   reference1  a clear plus one full-screen blended textured quad (the fill of one pass)
//   reference2  a clear plus two full-screen blended textured quads (the fill of two passes)
//   menu        the scene before the first touch
//   game        a level in play: a touch at the centre starts it, as the idle bot does, and
//               once its lines fly in a careful player turns the ring between frames so that
//               they break on it (particles, shock-waves); an ended level is started again
// and prints one line each:
//   RESULT frame=NAME width=W height=H ms=... min_ms=... cpu_ms=... ratio=...
// ms is the median over rounds of each round's median frame, min_ms the fastest round's median,
// cpu_ms the main thread's CPU per frame (median of rounds), ratio the median over rounds of
// the frame against the same round's two-pass reference and ratio1 against its one-pass one. Run it from a release build, pinned as you
// mean to compare (taskset -c 0,1). Sizes given as arguments ("540x960") replace the standard
// ones; --rounds N and --frames N change how much is measured.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/GlGraphicsDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SkinColorDisplay.h"
#include "game/session/GameSession.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr const char* kGameScene = "Game";
// Frames after the first line appears before measuring: the waves are on screen by then.
constexpr int kPlayWarmUpFrames = 60;
// The longest wait for the first line after a touch, frames.
constexpr int kFirstLineFrames = 900;
constexpr float kMaxTurn = 30;  // degrees a frame, a quick finger
constexpr int kFinger = 1;

struct Size {
    int width;
    int height;
};

struct Options {
    std::vector<Size> sizes{{1080, 1920}, {540, 960}};
    int rounds = 5;
    int frames = 60;
    /// Where the levels write the profile.
    std::string dataPath;
};

struct Sample {
    double wallMs;
    double cpuMs;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (values[(n - 1) / 2] + values[n / 2]) / 2;
}

// Median wall and CPU time of `frames` calls of `frame`.
Sample Measure(int frames, const std::function<void()>& frame) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        frame();
        cpu.push_back(ThreadCpuMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return {Median(wall), Median(cpu)};
}

// A picture with some texture to sample: half-transparent stripes.
std::shared_ptr<Engine::Texture> StripedTexture() {
    auto texture = std::make_shared<Engine::Texture>("stripes", 256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            texture->SetPixel(x, y, {float(x) / 255, float(y) / 255, (x / 16 + y / 16) % 2 ? 1.0f : 0.3f,
                                     0.5f});
    return texture;
}

// Its own host of the game's frames: each frame runs, is swapped and finished, with none of the
// window's pacing.
class WindowFrameRun : public Engine::FrameHost {
public:
    WindowFrameRun(Size size, const Options& options)
        : m_size(size), m_options(options), m_session(SessionSettings(options)),
          m_runtime(m_session.Runtime()) {
        Engine::SdlBackend::Settings settings;
        settings.window.width = size.width;
        settings.window.height = size.height;
        settings.window.vsync = false;
        m_backend = std::make_unique<Engine::SdlBackend>(m_runtime, settings);
        m_session.SetHost(*this);
    }

    bool RunFrame(std::optional<float>) override {
        m_runtime.RunFrame(kFrameSeconds);
        m_backend->Window().Swap();
        m_backend->Device().Finish();
        return true;
    }

    void Run() {
        // The game as it starts: the start scene leads on to the game scene through the fade,
        // which has ended before anything is measured.
        m_session.Load();
        m_session.StepToGameScene();
        for (int i = 0; i < 30; ++i) GameFrame();
        std::vector<Sample> reference1, reference2, menu, game;
        const auto references = [&] {
            reference1.push_back(Measure(m_options.frames, [&] { ReferenceFrame(1); }));
            reference2.push_back(Measure(m_options.frames, [&] { ReferenceFrame(2); }));
        };
        // The menu lasts until the first touch, so its rounds come first.
        for (int round = 0; round < m_options.rounds; ++round) {
            references();
            menu.push_back(Measure(m_options.frames, [&] { GameFrame(); }));
        }
        StartLevel();
        for (int round = 0; round < m_options.rounds; ++round) {
            references();
            game.push_back(Measure(m_options.frames, [&] { PlayFrame(); }));
        }
        const long rounds = long(m_options.rounds);
        const auto firstRounds = [rounds](const std::vector<Sample>& all) {
            return std::vector<Sample>(all.begin(), all.begin() + rounds);
        };
        const auto lastRounds = [rounds](const std::vector<Sample>& all) {
            return std::vector<Sample>(all.begin() + rounds, all.end());
        };
        Print("reference1", reference1, reference2, reference1);
        Print("reference2", reference2, reference2, reference1);
        Print("menu", menu, firstRounds(reference2), firstRounds(reference1));
        Print("game", game, lastRounds(reference2), lastRounds(reference1));
    }

private:
    static Tarvo::GameSession::Settings SessionSettings(const Options& options) {
        Tarvo::GameSession::Settings settings;
        settings.dataDir = options.dataPath;
        return settings;
    }

    void GameFrame() { m_session.Step(); }

    void StartLevel() {
        const Engine::Vector2 centre{Engine::Screen::Width() * 0.5f,
                                     Engine::Screen::Height() * 0.5f};
        Engine::PointerInput::Down(kFinger, centre);
        GameFrame();
        Engine::PointerInput::Up(kFinger, centre);
        for (int i = 0; i < kFirstLineFrames && m_runtime.FindObjectsOfType<Tarvo::Move>().empty();
             ++i)
            GameFrame();
        for (int i = 0; i < kPlayWarmUpFrames; ++i) {
            Aim();
            GameFrame();
        }
    }

    // A frame of play; a level that has ended is replaced by a new one before the frame, loaded
    // directly so that no fade is measured.
    void PlayFrame() {
        if (Tarvo::GameController::IsLevelEnded()) {
            Engine::SceneManager::LoadScene(kGameScene);
            GameFrame();
            StartLevel();
            ++m_restarts;
        }
        Aim();
        GameFrame();
    }

    // Turns the ring so that the ball of the nearest incoming line's colour meets it; a hole
    // line is met along its travel.
    void Aim() {
        const Tarvo::Move* nearest = nullptr;
        float nearestDistance = 0;
        for (const Tarvo::Move* line : m_runtime.FindObjectsOfType<Tarvo::Move>()) {
            const Engine::Vector3 p = line->transform().Position();
            if (glm::dot(p, line->Direction()) >= 0) continue;  // past the centre
            const float distance = glm::length(Engine::Vector2(p));
            if (!nearest || distance < nearestDistance) nearest = line, nearestDistance = distance;
        }
        auto players = m_runtime.FindObjectsOfType<Tarvo::PlayerController>();
        if (!nearest || players.empty()) return;
        const auto* colour = nearest->gameObject().GetComponent<Tarvo::SkinColorDisplay>();
        const float from = nearest->transform().Rotation();
        const float wanted = colour && colour->m_type == 1 ? from + 180 : from;
        Tarvo::PlayerController& player = *players.front();
        player.m_angle +=
            std::clamp(std::remainder(wanted - player.m_angle, 360.0f), -kMaxTurn, kMaxTurn);
    }

    // A clear and `passes` full-screen blended quads.
    void ReferenceFrame(int passes) {
        Engine::GlGraphicsDevice& device = m_backend->Device();
        const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
        const Engine::Matrix4 toClip = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
        device.BeginFrame();
        device.SetTarget(nullptr);
        device.Clear(true, true, Engine::Color::Black());
        for (int pass = 0; pass < passes; ++pass) device.DrawTexture({0, 0, w, h}, *m_stripes, toClip);
        device.EndFrame();
        m_backend->Window().Swap();
        device.Finish();
    }

    void Print(std::string_view name, const std::vector<Sample>& samples,
               const std::vector<Sample>& reference2,
               const std::vector<Sample>& reference1) const {
        std::vector<double> wall, cpu, ratio, ratio1;
        for (size_t i = 0; i < samples.size(); ++i) {
            wall.push_back(samples[i].wallMs);
            cpu.push_back(samples[i].cpuMs);
            ratio.push_back(samples[i].wallMs / reference2[i].wallMs);
            ratio1.push_back(samples[i].wallMs / reference1[i].wallMs);
        }
        fmt::print(
            "RESULT frame={} width={} height={} ms={:.2f} min_ms={:.2f} cpu_ms={:.2f} ratio={:.2f}"
            " ratio1={:.2f}{}\n",
            name, m_size.width, m_size.height, Median(wall),
            *std::min_element(wall.begin(), wall.end()), Median(cpu), Median(ratio), Median(ratio1),
            name == "game" ? fmt::format(" restarts={}", m_restarts) : "");
        std::fflush(stdout);
    }

    Size m_size;
    const Options& m_options;
    Tarvo::GameSession m_session;
    Engine::Runtime& m_runtime;
    std::unique_ptr<Engine::SdlBackend> m_backend;
    std::shared_ptr<Engine::Texture> m_stripes = StripedTexture();
    int m_restarts = 0;
};

bool ParseCount(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}

bool ParseSize(std::string_view text, Size& out) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseCount(text.substr(0, x), out.width) &&
           ParseCount(text.substr(x + 1), out.height);
}

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<Size> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--rounds" || arg == "--frames") && i + 1 < argc) {
            if (!ParseCount(argv[++i], arg == "--rounds" ? options.rounds : options.frames)) {
                fmt::print(stderr, "window_frame: {} wants a positive number\n", arg);
                return false;
            }
            continue;
        }
        Size size{};
        if (!ParseSize(arg, size)) {
            fmt::print(stderr, "window_frame: not a size WIDTHxHEIGHT: '{}'\n", arg);
            return false;
        }
        sizes.push_back(size);
    }
    if (!sizes.empty()) options.sizes = sizes;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef NDEBUG
    fmt::print(stderr, "window_frame: built without optimisation; use the release preset\n");
#endif
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>(Engine::LogLevel::Warning));

    // The profile the levels write goes to a folder of this run.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("tarvo-window-frame-{}", getpid());
    std::filesystem::create_directories(data);
    options.dataPath = data.string();
    Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
    int status = 0;
    for (const Size& size : options.sizes) {
        Engine::Random::InitState(1);
        try {
            WindowFrameRun(size, options).Run();
        } catch (const std::exception& e) {
            fmt::print(stderr, "window_frame: {}x{}: {}\n", size.width, size.height, e.what());
            status = 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
