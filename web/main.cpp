// The browser's entry point: the page calls `Frame` once a display frame, and each call runs one
// frame of the game session on an SDL window over the page's canvas. Nothing here waits.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Rumble.h"
#include "engine/platform/Screen.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayStart.h"
#include "game/session/GameSession.h"

namespace {

// A replay plays as fast as the page allows, this long of each display frame.
constexpr auto kReplaySlice = std::chrono::milliseconds(12);

struct Page {
    std::unique_ptr<Tarvo::GameSession> session;
    std::unique_ptr<Engine::SdlBackend> backend;
    std::optional<Engine::Screen::Insets> insets;  // points, waiting for the next frame
    std::optional<Tarvo::Replay> replay;
    std::unique_ptr<Tarvo::ReplayPlayer> player;
};

Page& ThePage() {
    static Page page;
    return page;
}

// Tells the page's script how the run ended, so that it can say so over the canvas.
void Ended(int code, const std::string& message) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.tarvoEnded) Module.tarvoEnded($0, UTF8ToString($1)); }, code,
           message.c_str());
}

// Frames of the replay until this display frame's slice is spent; ends the run at its end or
// at its first difference from the recording.
void ReplayFrames(Page& page) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kReplaySlice) {
        if (page.player->Done()) {
            const std::string checked =
                fmt::format("Replay: {} attempts ended as recorded", page.player->Checked());
            Engine::Log::Info(checked);
            Ended(0, checked);
            return;
        }
        page.player->BeforeFrame();
        if (!page.session->Step(page.player->FrameSeconds()) || !page.player->AfterFrame()) {
            Ended(1, "the replay went otherwise than its recording");
            return;
        }
    }
}

void Frame() {
    Page& page = ThePage();
    if (page.player) {
        try {
            ReplayFrames(page);
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("Stopped: {}", e.what()));
            Ended(1, e.what());
        }
        return;
    }
    try {
        if (page.insets) {
            page.backend->Window().SetSafeAreaInsets(*page.insets);
            page.insets.reset();
        }
        if (!page.session->Step() || Engine::Application::QuitRequested()) {
            Ended(page.session->SavesKept() ? 0 : 1, "");
            return;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Stopped: {}", e.what()));
        Ended(1, e.what());
        return;
    }
    EM_ASM({ if (Module.tarvoFrame) Module.tarvoFrame(); });
}

void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

// "pt-BR" as the game's locales are written, "pt_BR".
std::string LocaleOf(std::string_view tag) {
    std::string locale(tag);
    for (char& c : locale)
        if (c == '-') c = '_';
    return locale;
}

// The music follows the game in a package of its own (/page/later.txt lists its files): its
// clips are silent until their files are in.
void ExpectLaterFiles() {
    std::set<std::string> later;
    std::ifstream list("/page/later.txt");
    for (std::string line; std::getline(list, line);)
        if (line.ends_with(".ogg")) later.insert(line.substr(0, line.size() - 4));
    if (later.empty()) return;
    Engine::Resources::RegisterFallback<Engine::AudioClip>(
        [later](std::string_view name) -> std::shared_ptr<Engine::AudioClip> {
            const std::string wanted(name);
            if (!later.contains(wanted)) return nullptr;
            return Engine::AudioClip::Later(wanted, Engine::Resources::Root() / (wanted + ".ogg"));
        });
}

}  // namespace

extern "C" {

/// The page's safe area (CSS env(safe-area-inset-*)), in CSS pixels, which are SDL's points.
EMSCRIPTEN_KEEPALIVE void tarvo_set_safe_area(float top, float bottom, float left, float right) {
    ThePage().insets = Engine::Screen::Insets{top, bottom, left, right};
}

/// The page hidden (another tab, the phone locked) or shown again: the game pauses as an app
/// sent to the background does.
EMSCRIPTEN_KEEPALIVE void tarvo_page_hidden(int hidden) {
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
}

/// The page's focus, as a window's.
EMSCRIPTEN_KEEPALIVE void tarvo_page_focus(int focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

/// The phone's back button, which the page catches as a step back in its history.
EMSCRIPTEN_KEEPALIVE void tarvo_back() {
    PushKey(SDLK_AC_BACK);
}

/// Whether the object at `path` ("Canvas/GameOver/Close") is shown, for the page's tests.
EMSCRIPTEN_KEEPALIVE int tarvo_shown(const char* path) {
    return ThePage().session && Engine::ActiveAtPath(path) ? 1 : 0;
}

}  // extern "C"

// Options from the page: --lang LOCALE, --seed S, --data-dir DIR, --assets DIR, and
// --replay FILE to play a recording back and check its attempts end as recorded.
int main(int argc, char** argv) {
    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>(Engine::LogLevel::Info));
    Tarvo::GameSession::Settings game;
    game.assets = "/assets";
    game.dataDir = "/data";
    game.sound = Tarvo::GameSession::Sound::Device;
    std::optional<uint64_t> seed;
    std::string replayFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--lang") game.language = LocaleOf(value);
        else if (option == "--seed") seed = std::strtoull(value, nullptr, 10);
        else if (option == "--data-dir") game.dataDir = value;
        else if (option == "--assets") game.assets = value;
        else if (option == "--replay") replayFile = value;
        else Engine::Log::Warning(fmt::format("Unknown page option {}", option));
    }
    Page& page = ThePage();
    if (!replayFile.empty()) {
        try {
            page.replay = Tarvo::Replay::Load(replayFile);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            Ended(1, e.what());
            return 1;
        }
        seed = page.replay->start.seed;
        // Its profiles stay in memory: playing a replay never touches the player's.
        game.dataDir = "/tmp/replay-data";
    }
    // The page ships its fonts; fontconfig finds them through its own configuration.
    setenv("FONTCONFIG_FILE", "/fonts/fonts.conf", 1);
    const uint64_t seedValue = seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::InitState(seedValue);

    try {
        page.session = std::make_unique<Tarvo::GameSession>(game);
        ExpectLaterFiles();
        Engine::Log::Info(fmt::format("Seed {}, data folder {}, language {}", seedValue,
                                      Engine::Application::PersistentDataPath(),
                                      Engine::Application::SystemLanguage()));
        page.session->Load();
        if (page.replay && !Tarvo::PrepareReplay(*page.replay)) {
            Ended(1, "the replay was recorded with other designer data");
            return 1;
        }
        Engine::SdlBackend::Settings settings;
        settings.window.title = "Tarvo";
        double width = 0, height = 0;
        emscripten_get_element_css_size("#canvas", &width, &height);
        settings.window.width = std::max(1, int(width));
        settings.window.height = std::max(1, int(height));
        settings.hostPaces = true;
        page.backend = std::make_unique<Engine::SdlBackend>(page.session->Runtime(), settings);
        page.session->SetHost(*page.backend);
        if (page.replay)
            page.player = std::make_unique<Tarvo::ReplayPlayer>(
                *page.replay, 0, Tarvo::ReplayPlayer::Screen::Window);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Stopped: {}", e.what()));
        Ended(1, e.what());
        return 1;
    }
    // The phone's own vibration, where the browser has one.
    Engine::Rumble::SetHandler([](float, float, int64_t milliseconds) {
        return EM_ASM_INT({ return navigator.vibrate ? (navigator.vibrate($0) ? 1 : 0) : 0; },
                          int(milliseconds)) != 0;
    });
    EM_ASM({ if (Module.tarvoStarted) Module.tarvoStarted(); });
    // The browser calls back at the display's rate; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
