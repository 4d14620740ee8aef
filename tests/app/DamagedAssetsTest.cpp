#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = TARVO_ASSETS_DIR;

// Shipped files that a headless run of this build never reads, so damaging them changes
// nothing there: picture and sound recipes for the tools, shaders only the window compiles, and
// designer files no screen of the game uses yet.
const std::set<std::string> kUnread = {
    "Art/recipes.json",           "Audio/recipes.json",         "Animations/FadeIn.anim",
    "shaders/Blit.glsl",          "shaders/SdfText.glsl",
    "Skins/Settings/Skin22.json", "Skins/Settings/Skin23.json", "Skins/Settings/Skin24.json",
    "Skins/Settings/Skin25.json", "Skins/Settings/Skin26.json", "Skins/Settings/Skin27.json",
    // The app's icons: the window's is read when the window opens, and a damaged one only
    // leaves the window without an icon; the others are for the desktop.
    "Icons/tarvo_32.png",         "Icons/tarvo_48.png",         "Icons/tarvo_64.png",
    "Icons/tarvo_128.png",        "Icons/tarvo_256.png",        "Icons/tarvo_512.png",
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Language files are read at the first look-up, and a damaged one shows keys instead of texts.
bool IsLanguageFile(const std::string& name) {
    return name.starts_with("Languages/") && name.ends_with(".xml");
}

std::vector<std::string> ShippedFiles(bool languageFiles) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (entry.is_regular_file()) {
            std::string name = entry.path().lexically_relative(kAssets).generic_string();
            if (!kUnread.contains(name) && IsLanguageFile(name) == languageFiles)
                files.push_back(std::move(name));
        }
    std::sort(files.begin(), files.end());
    return files;
}

// The file as it could arrive damaged, by kind of damage; every file can be cut short or
// overwritten, a picture's chunk can be torn, a JSON file can hold a value of the wrong type
// or a number out of range.
std::map<std::string, std::string> Damaged(const std::string& name, const std::string& text) {
    std::map<std::string, std::string> damaged = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"garbage", "\x89\x01garbage{\"[\xff\xfe" + std::string(64, '\x9c')},
    };
    if (name.ends_with(".png") && text.size() > 33) {
        // The first chunk after the header claims far more bytes than the file holds.
        std::string cut = text;
        cut[33] = static_cast<char>(cut[33] ^ 0xff);
        damaged["chunk length"] = cut;
    }
    if (name.ends_with(".png") || name.ends_with(".glsl")) return damaged;
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    static const std::regex stringValue(R"(:\s*("[^"]*"))");
    std::smatch found;
    if (std::regex_search(text, found, number)) {
        const std::string before = found.prefix(), after = found.suffix();
        damaged["wrong type"] = before + "\"x\"" + after;
        damaged["1e400"] = before + "1e400" + after;
    } else if (std::regex_search(text, found, stringValue)) {
        damaged["wrong type"] =
            text.substr(0, size_t(found.position(1))) + "[]" + text.substr(size_t(found.position(1) + found.length(1)));
    }
    return damaged;
}

// A language file as it could arrive damaged: cut short, overwritten, or well-formed XML that
// breaks the format.
std::map<std::string, std::string> DamagedLanguage(const std::string& text) {
    const size_t root = text.find("<Texts>") + std::string("<Texts>").size();
    const size_t first = text.find("<Text ", root);
    const size_t end = text.find('\n', first);
    const std::string firstText = text.substr(first, end - first);
    return {
        {"truncated", text.substr(0, text.size() / 2)},
        {"garbage", "\x89\x01garbage{\"[\xff\xfe" + std::string(64, '\x9c')},
        {"comment in the root", text.substr(0, root) + "<!-- x -->" + text.substr(root)},
        {"key twice", text.substr(0, root) + firstText + text.substr(root)},
        {"no key", text.substr(0, first) + "<Text>x</Text>" + text.substr(end)},
    };
}

// Values of the scenes' key fields, which no output may show.
std::vector<std::string> Secrets() {
    // A placed text's language key ("m_key") is no secret.
    static const std::regex key(R"re("m_(?!key")\w*[Kk]ey\w*"\s*:\s*"([^"]+)")re");
    std::vector<std::string> secrets;
    for (const auto& entry : fs::directory_iterator(kAssets / "Scenes")) {
        const std::string scene = ReadAll(entry.path());
        for (std::sregex_iterator it(scene.begin(), scene.end(), key), end; it != end; ++it)
            secrets.push_back((*it)[1]);
    }
    return secrets;
}

struct GameRun {
    int status = 0;
    std::string output;
};

// The real executable on the asset root `assets`, with its output captured. The default frames
// take the start scene on to the game scene, which is built then.
GameRun RunGame(const fs::path& assets, const fs::path& work, const std::string& language = "en",
                int frames = 60, const std::vector<std::string>& more = {}) {
    const std::string log = (work / "log").string();
    const std::string data = (work / "data").string();
    std::vector<std::string> args = {TARVO_EXECUTABLE, "--headless", "--frames", std::to_string(frames),
                                     "--seed", "1", "--verbose", "--data-dir", data, "--lang", language};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"TARVO_ASSETS=" + assets.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("TARVO_")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    GameRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.status = -1;
        return run;
    }
    waitpid(pid, &run.status, 0);
    run.output = ReadAll(log);
    return run;
}

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("[error]") != std::string::npos) lines.push_back(line);
    return lines;
}

class DamagedAssetsTest : public testing::TestWithParam<std::string> {};
class DamagedLanguageTest : public testing::TestWithParam<std::string> {};

TEST(DamagedAssets, TheUndamagedAssetsStart) {
    TemporaryFolder work("tarvo-damaged");
    const GameRun run = RunGame(kAssets, work);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_TRUE(ErrorLines(run.output).empty()) << run.output;
    EXPECT_NE(run.output.find("scene 'Game'"), std::string::npos) << "the start scene led on";
    for (const std::string& name : kUnread) EXPECT_TRUE(fs::exists(kAssets / name)) << name;
}

TEST(DamagedAssets, ARunAwayFromItsAssetsStopsNamingTheFolder) {
    TemporaryFolder work("tarvo-damaged");
    const GameRun run = RunGame(work / "nowhere", work);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.output;
    const std::vector<std::string> errors = ErrorLines(run.output);
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos) << errors[0];
}

TEST_P(DamagedAssetsTest, StopsWithOneErrorNamingTheFile) {
    const std::string name = GetParam();
    const std::vector<std::string> secrets = Secrets();
    for (const auto& [kind, text] : Damaged(name, ReadAll(kAssets / name))) {
        SCOPED_TRACE(name + ", " + kind);
        TemporaryFolder work("tarvo-damaged");
        fs::copy(kAssets, work / "assets", fs::copy_options::recursive);
        std::ofstream(work / "assets" / name, std::ios::binary | std::ios::trunc) << text;
        const GameRun run = RunGame(work / "assets", work);
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << "\n" << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        const std::vector<std::string> errors = ErrorLines(run.output);
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        for (const std::string& secret : secrets)
            EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
    }
}

// A sound damaged inside an Ogg stream whose headers and end are whole passes the check at
// load; it is found when it first plays, logged once naming its file, and plays as silence.
// A run nobody hears plays nothing and so decodes nothing.
TEST(DamagedAssets, ASoundDamagedInsideIsLoggedAtItsFirstPlayAndTheGamePlaysOn) {
    TemporaryFolder work("tarvo-damaged");
    fs::copy(kAssets, work / "assets", fs::copy_options::recursive);
    std::set<std::string> torn;
    for (const std::string& name : ShippedFiles(false)) {
        if (!name.ends_with(".ogg")) continue;
        std::string text = ReadAll(kAssets / name);
        // A byte in the middle of the second page of sound (after the two pages of headers),
        // where another page follows it; a stream that lost its first page of sound plays
        // from the next one.
        size_t page = 0;
        for (int i = 0; i < 3 && page != std::string::npos; ++i)
            page = text.find("OggS", page + 4);
        const size_t next = page == std::string::npos ? page : text.find("OggS", page + 4);
        if (next == std::string::npos) continue;
        const size_t at = (page + next) / 2;
        text[at] = static_cast<char>(text[at] ^ 0xff);
        std::ofstream(work / "assets" / name, std::ios::binary | std::ios::trunc) << text;
        torn.insert(name);
    }
    ASSERT_TRUE(torn.contains("Audio/Track1.ogg")) << "the music is among them";

    const GameRun heard =
        RunGame(work / "assets", work, "en", 60, {"--audio-out", (work / "mix.wav").string()});
    EXPECT_TRUE(WIFEXITED(heard.status) && WEXITSTATUS(heard.status) == 0) << heard.output;
    EXPECT_NE(heard.output.find("scene 'Game'"), std::string::npos) << heard.output;
    // The game scene's music played: its track is one of them.
    const std::vector<std::string> errors = ErrorLines(heard.output);
    ASSERT_FALSE(errors.empty()) << heard.output;
    std::set<std::string> named;
    for (const std::string& error : errors) {
        EXPECT_NE(error.find("plays as silence"), std::string::npos) << error;
        int files = 0;
        for (const std::string& name : torn)
            if (error.find(name) != std::string::npos && named.insert(name).second) ++files;
        EXPECT_EQ(files, 1) << "one new file named in: " << error;
    }

    const GameRun unheard = RunGame(work / "assets", work);
    EXPECT_TRUE(WIFEXITED(unheard.status) && WEXITSTATUS(unheard.status) == 0) << unheard.output;
    EXPECT_TRUE(ErrorLines(unheard.output).empty()) << unheard.output;
}

// The game plays on in that language: the file is logged once, by the look-up that read it,
// naming the file, and the texts show their keys.
TEST_P(DamagedLanguageTest, PlaysOnShowingKeys) {
    const std::string name = GetParam();
    const std::string language = fs::path(name).stem().string();
    for (const auto& [kind, text] : DamagedLanguage(ReadAll(kAssets / name))) {
        SCOPED_TRACE(name + ", " + kind);
        TemporaryFolder work("tarvo-damaged");
        fs::copy(kAssets, work / "assets", fs::copy_options::recursive);
        std::ofstream(work / "assets" / name, std::ios::binary | std::ios::trunc) << text;
        const GameRun run = RunGame(work / "assets", work, language, 200);
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << "\n" << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        const std::vector<std::string> errors = ErrorLines(run.output);
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find("language file '" + name.substr(0, name.size() - 4) + "'"),
                  std::string::npos) << errors[0];
        EXPECT_NE(run.output.find("Ran 200 frames"), std::string::npos) << run.output;
    }
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, DamagedAssetsTest, testing::ValuesIn(ShippedFiles(false)),
                         TestName);
INSTANTIATE_TEST_SUITE_P(LanguageFiles, DamagedLanguageTest, testing::ValuesIn(ShippedFiles(true)),
                         TestName);

}  // namespace
