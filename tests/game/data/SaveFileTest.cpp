/*
 * Checks what a start of the game makes of whatever lies at the save path. A test puts bytes or
 * some other thing there, calls LoadStartScene, whose waking root object loads the profile, and
 * then looks at the profile in memory, the save path, the kept-aside path and the log. Three
 * outcomes are told apart: values out of bounds are corrected with a warning, unreadable contents
 * are moved aside and the defaults used, and a file that cannot be judged or moved stays in place
 * and blocks saving. The parameterized suites run one test body over many cases, so another kind
 * of damage needs only another case. The file has to be in place before the scene is loaded.
 */
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProfileTest.h"
#include "engine/core/GameObject.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/ProfileError.h"
#include "game/data/ProfileFile.h"
#include "game/data/UserData.h"

using Tarvo::Game;
using Tarvo::UserData;

namespace {

namespace fs = std::filesystem;

// Every field away from its default, floats that have no short decimal form included.
UserData Played() {
    // Values here must lie within the loader's bounds, or the round trip would return corrected
    // ones and the comparison would fail.
    UserData user;
    user.m_skins = {1, 6, 3, 21};
    // Has to be one of m_skins, since a selected skin that is not owned is reset to 1 on load.
    user.m_skinSelected = 6;
    user.m_sfxMute = true;
    user.m_level = 58;
    user.m_vibrationMute = true;
    user.m_coefDifficulty = 1.1199999f;
    user.m_burst = true;
    user.m_shield = true;
    user.m_continue = 0.62f;
    user.m_shieldCounter = 2;
    user.m_burstCounter = 3;
    user.m_forcedAd = 1834;
    user.m_forcedAdGameCount = 57;
    user.m_askLike = 12;
    user.m_like = true;
    user.m_review = true;
    user.m_hintsShown = {"hint.owncolour", "hint.hole"};
    return user;
}

class SaveFileTest : public ProfileTest {};

TEST_F(SaveFileTest, SaveThenLoadGivesEveryFieldBack) {
    LoadStartScene();
    *Game::User() = Played();
    Game::SaveUser();
    *Game::User() = UserData();
    // The profile in memory was reset to the defaults just before, so what the comparison sees can
    // only have come from the file.
    Game::LoadUser();
    EXPECT_EQ(*Game::User(), Played());
}

TEST_F(SaveFileTest, FileIsOneLineOfBase64OfAJsonObjectInDeclarationOrder) {
    LoadStartScene();
    *Game::User() = Played();
    Game::SaveUser();

    const std::string stored = ReadSave();
    // The search gives npos only if no character lies outside the Base64 alphabet, so a single
    // line feed would fail it.
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                       "0123456789+/="),
              std::string::npos)
        << "no line breaks, no final newline";
    // Base64 turns three bytes into four characters and pads the last group, so a complete text
    // has a length divisible by four.
    EXPECT_EQ(stored.size() % 4, 0u);

    // ordered_json keeps members as they stand in the text; plain nlohmann::json would sort them
    // by name and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(SavedJson());
    std::vector<std::string> names;
    for (const auto& member : json.items()) names.push_back(member.key());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "m_skins", "m_skinSelected", "m_sfxMute", "m_level", "m_vibrationMute",
                         "m_coefDifficulty", "m_burst", "m_shield", "m_continue", "m_shieldCounter",
                         "m_burstCounter", "m_forcedAd", "m_forcedAdGameCount", "m_askLike",
                         "m_like", "m_review", "m_hintsShown"}));
    EXPECT_EQ(json["m_skins"], nlohmann::ordered_json({1, 6, 3, 21}));
    EXPECT_TRUE(json["m_sfxMute"].is_boolean());
    EXPECT_TRUE(json["m_level"].is_number_integer());
    EXPECT_TRUE(json["m_coefDifficulty"].is_number());
    // Compared as a float and exactly: the decimal text must carry enough digits to give the same
    // single-precision value back.
    EXPECT_EQ(json["m_coefDifficulty"].get<float>(), 1.1199999f);
}

TEST_F(SaveFileTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Written by hand, as any JSON writer may: spacing, line breaks, a whole number for a float.
    WriteSave(Encipher(R"({
        "m_level": 14,
        "m_skins": [3, 1],
        "m_coefDifficulty": 1,
        "m_continue": 0.5,
        "m_gems": 300,
        "m_settings": {"m_volume": 0.3}
    })"));
    // The file must be written first, because waking the root object is what loads it.
    LoadStartScene();
    // m_coefDifficulty needs no line below, as the file's whole number 1 equals the default 1.0f.
    // The members m_gems and m_settings have no field to go to.
    UserData expected;
    expected.m_level = 14;
    expected.m_skins = {3, 1};  // a list is replaced whole
    expected.m_continue = 0.5f;
    EXPECT_EQ(*Game::User(), expected);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_FALSE(fs::exists(AsidePath()));
}

TEST_F(SaveFileTest, AnEmptyFileKeepsTheDefaultsAndIsNotKeptAside) {
    WriteSave("");
    LoadStartScene();
    EXPECT_EQ(*Game::User(), UserData());
    EXPECT_FALSE(fs::exists(AsidePath()));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

// ---- files that hold no readable profile ----

class UnreadableTest : public SaveFileTest {
protected:
    /// The engine logs what the start-up threw; the game goes on with the defaults, the file
    /// is kept aside as it was, and the next save writes a good file beside it.
    void ExpectStartedFreshBesideTheKeptFile(const std::string& unreadable) {
        // Call this once, straight after LoadStartScene: the log counts below are totals for the
        // whole test, and the save path must still be vacant from the move.
        EXPECT_EQ(*Game::User(), UserData());
        EXPECT_FALSE(fs::exists(SavePath()));
        std::ifstream in(AsidePath(), std::ios::binary);
        // The empty braces make a default-constructed iterator, which marks the end of the stream,
        // so the whole file is read and compared byte for byte.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), unreadable);
        EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Exception in Awake"), 1);
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "kept aside as " + AsidePath().string()),
                  1);
        EXPECT_FALSE(log->Contains("spriteCount")) << "start-up stops at the failed load";
        EXPECT_FALSE(log->Contains(kCipherKey));
        // The quote is part of the search, so it finds member names as JSON writes them, but not a
        // bare field name such as m_keyLocal in a message.
        EXPECT_FALSE(log->Contains("\"m_")) << "no profile text in the log";

        // Level 2 differs from the default 1, so finding it after the reset and the load proves
        // that the save reached the disk.
        Game::User()->m_level = 2;
        Game::SaveUser();
        *Game::User() = UserData();
        Game::LoadUser();
        EXPECT_EQ(Game::User()->m_level, 2);
        // The later save and load leave the kept file alone.
        EXPECT_TRUE(fs::exists(AsidePath()));
    }
};

// One length to cut an enciphered profile down to. A length beyond the whole text would cut
// nothing and leave a good file, which the test would then wrongly expect to be refused.
struct CutCase {
    const char* name;
    long cut;  // bytes kept; negative counts from the end
};

class TruncatedFileTest : public UnreadableTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TruncatedFileTest, NeverCrashesStartsFreshAndKeepsTheFileAside) {
    const std::string whole = Encipher(
        R"({"m_skins":[1,2,3,4,5,6],"m_skinSelected":4,"m_level":37,"m_coefDifficulty":0.94,)"
        R"("m_forcedAd":982,"m_askLike":9})");
    const long cut = GetParam().cut;
    // The size is made a signed long before the cut is added, so -4 gives the size less four. The
    // cast to size_t comes last, when the result is no longer negative.
    const std::string kept =
        whole.substr(0, static_cast<size_t>(cut >= 0 ? cut : long(whole.size()) + cut));
    WriteSave(kept);
    LoadStartScene();
    ExpectStartedFreshBesideTheKeptFile(kept);
}

// Four Base64 characters carry three bytes, so 64 characters carry 48 bytes, and 16 bytes take 22
// characters and two of padding. Cuts of 4, 64, 120, -4 and -24 leave whole groups of four, so the
// text still passes as Base64 and the loss has to be noticed further on. The others break a group.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, TruncatedFileTest,
    ::testing::Values(CutCase{"OneCharacter", 1}, CutCase{"OneQuartet", 4},
                      CutCase{"JustUnderOneBlock", 21}, CutCase{"OneBlockWithoutPadding", 22},
                      CutCase{"WholeBlocksFortyEightBytes", 64}, CutCase{"HalfTheFile", 120},
                      CutCase{"LastPaddingCharacterLost", -1},
                      CutCase{"BothPaddingCharactersLost", -2}, CutCase{"LastQuartetLost", -4},
                      CutCase{"LastBlockLost", -24}),
    [](const auto& info) { return std::string(info.param.name); });

// How a case's text gets into the file: unchanged, enciphered with the key the running game has,
// or enciphered with a key it does not have.
enum class Stored { AsIs, Enciphered, UnderAnotherKey };

struct DamageCase {
    const char* name;
    Stored stored;
    std::string text;
};

class DamagedFileTest : public UnreadableTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, StartsFreshAndKeepsTheFileAside) {
    const DamageCase& c = GetParam();
    // Kept in a variable because the file set aside must later match these exact bytes, not the
    // plain text of the case.
    const std::string bytes =
        c.stored == Stored::AsIs ? c.text
        : c.stored == Stored::Enciphered
            ? Encipher(c.text)
            : Tarvo::CryptoSystem::EncryptionWithKey(c.text, "another-key-of-thirty-two-bytes!");
    WriteSave(bytes);
    LoadStartScene();
    ExpectStartedFreshBesideTheKeptFile(bytes);
}

// The cases fail at different stages: Base64, deciphering, JSON syntax, the kind of value, and its
// range. 99999999999 is above the largest 32-bit int, 2147483647. 1e400 is beyond a double, which
// ends near 1.8e308, while 1e39 fits a double but not a float, which ends near 3.4e38. A number
// that fits its type but not the game's bounds is corrected instead, as in ImpossibleValuesTest.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, DamagedFileTest,
    ::testing::Values(
        DamageCase{"NotBase64", Stored::AsIs, "this is not a save file\n"},
        DamageCase{"AnotherKey", Stored::UnderAnotherKey, R"({"m_level":3})"},
        DamageCase{"NotJson", Stored::Enciphered, "m_level = 3"},
        DamageCase{"JsonArray", Stored::Enciphered, "[1, 2, 3]"},
        DamageCase{"WrongKindOfValue", Stored::Enciphered, R"({"m_level":"three"})"},
        DamageCase{"ListOfTheWrongKind", Stored::Enciphered, R"({"m_skins":[1,"x"]})"},
        DamageCase{"IntOutOfRange", Stored::Enciphered, R"({"m_level":99999999999})"},
        DamageCase{"TrailingGarbage", Stored::Enciphered, R"({"m_level":3} and more)"},
        DamageCase{"NumberBeyondDoubleRange", Stored::Enciphered,
                   R"({"m_level":50,"m_coefDifficulty":1e400})"},
        DamageCase{"NumberBeyondSingleRange", Stored::Enciphered,
                   R"({"m_level":50,"m_continue":1e39})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, ALevelFiftyFileWithANumberBeyondDoubleRangeIsKeptWithItsLevel) {
    WriteSave(Encipher(R"({"m_level":50,"m_skins":[1,2],"m_coefDifficulty":1e400})"));
    LoadStartScene();
    // The default level, not 50: one unreadable number makes the load give up the whole file.
    EXPECT_EQ(Game::User()->m_level, 1);
    // Decryption is passed no key, so it has to come after LoadStartScene, which wakes the object
    // holding the cipher.
    const std::string kept = Tarvo::CryptoSystem::Decryption(ReadFile(AsidePath()));
    EXPECT_NE(kept.find(R"("m_level":50)"), std::string::npos);
    // This save writes a new file at the save path; the kept one must still decipher to the same
    // text afterwards.
    Game::SaveUser();
    EXPECT_EQ(Tarvo::CryptoSystem::Decryption(ReadFile(AsidePath())), kept);
}

TEST_F(SaveFileTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    WriteSave("first damaged file");
    LoadStartScene();
    // The start has moved the first file away, so this one is new at the save path.
    WriteSave("second damaged file");
    // Called directly, the load throws to its caller. During start-up the engine catches the same
    // failure and logs it as an exception in Awake.
    EXPECT_THROW(Game::LoadUser(), Tarvo::ProfileError);
    EXPECT_EQ(ReadFile(AsidePath()), "first damaged file");
    EXPECT_EQ(ReadFile(dir / "user.dat.bad.2"), "second damaged file");
    EXPECT_EQ(
        log->Count(Engine::LogLevel::Warning, "kept aside as " + (dir / "user.dat.bad.2").string()),
        1);
}

TEST_F(SaveFileTest, AFileThatCannotBeKeptAsideIsNeverSavedOver) {
    // Runs up to and including kMaxKeptAside, so no name is left to move the damaged file to.
    for (int number = 1; number <= Tarvo::ProfileFile::kMaxKeptAside; ++number)
        std::ofstream(number == 1 ? AsidePath() : dir / ("user.dat.bad." + std::to_string(number)));
    WriteSave("damaged, and nowhere to put it");
    LoadStartScene();
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "could not be kept aside"), 1);
    EXPECT_TRUE(Game::SavingFails()) << "the player is told at once";

    Game::User()->m_level = 2;
    EXPECT_THROW(Game::SaveUser(), Tarvo::ProfileError);
    // Adding a skin saves the profile too, so it meets the same refusal.
    EXPECT_THROW(Game::AddSkin(3), Tarvo::ProfileError);
    EXPECT_EQ(ReadSave(), "damaged, and nowhere to put it");
    // One from SaveUser and one from AddSkin. The failed load at the start made SavingFails true
    // without adding to this count.
    EXPECT_EQ(Game::FailedSaves(), 2);
}

// ---- well-formed files with values the game cannot produce ----

struct ImpossibleCase {
    const char* name;
    std::string json;
    // The fields the warning names, in the order it names them, which need not be the file's
    // order: in CountersOutOfBounds the file begins with m_forcedAd, the warning with
    // m_shieldCounter. An empty list means that no warning is expected.
    std::vector<std::string> corrected;
    UserData expected;
};

// Builds an expected profile from the defaults and the given changes, so a case lists only what
// differs. It takes a plain function pointer, so the lambdas passed in cannot capture anything.
UserData With(void (*change)(UserData&)) {
    UserData user;
    change(user);
    return user;
}

class ImpossibleValuesTest : public SaveFileTest,
                             public ::testing::WithParamInterface<ImpossibleCase> {};

TEST_P(ImpossibleValuesTest, AreCorrectedOnLoadWithOneWarningNamingThem) {
    const ImpossibleCase& c = GetParam();
    WriteSave(Encipher(c.json));
    LoadStartScene();
    EXPECT_EQ(*Game::User(), c.expected);
    // Values out of bounds do not make a file damaged: it is neither moved aside nor logged as an
    // error.
    EXPECT_FALSE(fs::exists(AsidePath()));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
    if (c.corrected.empty()) {
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
        return;
    }
    // One warning for the whole file, however many fields were corrected.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 1);
    std::string names;
    // Joins the names as the warning does, for example "m_coefDifficulty, m_continue".
    for (const std::string& name : c.corrected) names += (names.empty() ? "" : ", ") + name;
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "corrected: " + names), 1) << names;
}

constexpr int kMaxLevel = UserData::kMaxLevel;
constexpr int kMaxCounter = UserData::kMaxCounter;

// Hint keys "hint.0" to "hint.<count - 1>".
std::vector<std::string> Hints(size_t count) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i) keys.push_back("hint." + std::to_string(i));
    return keys;
}

// Finite numbers out of bounds go to the nearest bound, except a level below the first, which
// becomes 1. The texts "NaN", "Infinity" and "-Infinity" are accepted as values but give the
// default, not a bound. Of too many hints, the first kMaxHintsShown stay.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, ImpossibleValuesTest,
    ::testing::Values(
        ImpossibleCase{
            "NegativeLevel", R"({"m_level":-4,"m_askLike":9})", {"m_level"}, With([](UserData& u) {
                // The level -4 becomes 1, which is the default, so only the valid m_askLike has to
                // be set here.
                u.m_askLike = 9;
            })},
        ImpossibleCase{"HugeLevel", R"({"m_level":720000000})", {"m_level"}, With([](UserData& u) {
                           u.m_level = kMaxLevel;
                       })},
        ImpossibleCase{"ZeroDifficulty",
                       R"({"m_coefDifficulty":0})",
                       {"m_coefDifficulty"},
                       With([](UserData& u) { u.m_coefDifficulty = UserData::kMinDifficulty; })},
        ImpossibleCase{"NegativeDifficultyAndHugeContinue",
                       R"({"m_coefDifficulty":-2.5,"m_continue":1e30})",
                       {"m_coefDifficulty", "m_continue"},
                       With([](UserData& u) {
                           // -2.5 is raised to the lower bound. 1e30 still fits a float, so it is
                           // brought down to 1 rather than making the file unreadable.
                           u.m_coefDifficulty = UserData::kMinDifficulty;
                           u.m_continue = 1;
                       })},
        ImpossibleCase{"NotANumber",
                       R"({"m_coefDifficulty":"NaN","m_continue":"NaN"})",
                       {"m_coefDifficulty", "m_continue"},
                       UserData()},
        ImpossibleCase{"Infinite",
                       R"({"m_coefDifficulty":"Infinity","m_continue":"-Infinity"})",
                       {"m_coefDifficulty", "m_continue"},
                       UserData()},
        ImpossibleCase{
            "CountersOutOfBounds",
            R"({"m_forcedAd":-1,"m_forcedAdGameCount":2147483647,"m_shieldCounter":-9,)"
            R"("m_burstCounter":2000000000,"m_askLike":-5})",
            {"m_shieldCounter", "m_burstCounter", "m_forcedAd", "m_forcedAdGameCount", "m_askLike"},
            With([](UserData& u) {
                // The two negative counters, -1 and -9, become 0 and so equal their defaults; they
                // need no line here.
                u.m_forcedAdGameCount = kMaxCounter;
                u.m_burstCounter = kMaxCounter;
                // Has to be set, because the default is 5 while the corrected -5 becomes 0.
                u.m_askLike = 0;
            })},
        ImpossibleCase{"UnknownAndRepeatedSkins",
                       R"({"m_skins":[0,3,3,99,-1,2],"m_skinSelected":3})",
                       {"m_skins"},
                       With([](UserData& u) {
                           // From 0, 3, 3, 99, -1, 2 the unknown 0, 99 and -1 and the second 3 are
                           // dropped, which leaves 3, 2. Skin 1 is missing from these and is put
                           // in front.
                           u.m_skins = {1, 3, 2};
                           u.m_skinSelected = 3;
                       })},
        ImpossibleCase{"SelectedSkinNotOwned",
                       R"({"m_skins":[1,4],"m_skinSelected":9})",
                       {"m_skinSelected"},
                       With([](UserData& u) {
                           // Skin 9 is not in the list, so the selection returns to the default 1.
                           u.m_skins = {1, 4};
                       })},
        ImpossibleCase{"NoSkinsAtAll",
                       R"({"m_skins":[],"m_skinSelected":0})",
                       {"m_skins", "m_skinSelected"},
                       UserData()},
        ImpossibleCase{"EmptyAndRepeatedHints",
                       R"({"m_hintsShown":["hint.hole","","hint.owncolour","hint.hole"]})",
                       {"m_hintsShown"},
                       With([](UserData& u) { u.m_hintsShown = {"hint.hole", "hint.owncolour"}; })},
        ImpossibleCase{"MoreHintsThanAreKept",
                       nlohmann::json{{"m_hintsShown", Hints(UserData::kMaxHintsShown + 6)}}.dump(),
                       {"m_hintsShown"},
                       With([](UserData& u) { u.m_hintsShown = Hints(UserData::kMaxHintsShown); })},
        ImpossibleCase{"EveryBoundHeldExactly",
                       R"({"m_level":1000000,"m_coefDifficulty":1.2,"m_continue":1,)"
                       R"("m_skins":[21,1],"m_skinSelected":21,"m_forcedAd":1000000000})",
                       {},
                       With([](UserData& u) {
                           u.m_level = kMaxLevel;
                           u.m_coefDifficulty = UserData::kMaxDifficulty;
                           u.m_continue = 1;
                           // Skin 1 is added only when it is missing; a list that has it in
                           // another place keeps its order.
                           u.m_skins = {21, 1};
                           u.m_skinSelected = 21;
                           u.m_forcedAd = kMaxCounter;
                       })}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- things in the file's place that are no file to read ----

enum class Thing { Folder, Fifo, LinkToAnEndlessDevice, TooLarge };

struct ThingCase {
    const char* name;
    Thing thing;
    // What must be found under the kept-aside name, which shows that the thing itself was moved
    // and not a copy of its contents.
    fs::file_type keptAs;
};

class NotAProfileFileTest : public SaveFileTest, public ::testing::WithParamInterface<ThingCase> {};

TEST_P(NotAProfileFileTest, IsKeptAsideUnreadAndTheGameStartsFresh) {
    const ThingCase& c = GetParam();
    switch (c.thing) {
        case Thing::Folder:
            fs::create_directory(SavePath());
            break;
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
            break;
        case Thing::LinkToAnEndlessDevice:
            fs::create_symlink("/dev/zero", SavePath());
            break;
        case Thing::TooLarge:
            // One byte more than the largest file that is still read.
            WriteSave(std::string(Tarvo::ProfileFile::kMaxBytes + 1, 'A'));
            break;
    }
    LoadStartScene();  // would block on the FIFO or run out of memory on the device
    EXPECT_EQ(*Game::User(), UserData());
    // symlink_status looks at the link itself; status would follow it and report the device.
    EXPECT_EQ(fs::symlink_status(AsidePath()).type(), c.keptAs);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "kept aside"), 1);
    Game::SaveUser();
    // The save has to make a regular file of its own here, not write through a link or into a
    // FIFO.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, NotAProfileFileTest,
    ::testing::Values(ThingCase{"Folder", Thing::Folder, fs::file_type::directory},
                      ThingCase{"Fifo", Thing::Fifo, fs::file_type::fifo},
                      ThingCase{"LinkToAnEndlessDevice", Thing::LinkToAnEndlessDevice,
                                fs::file_type::symlink},
                      ThingCase{"TooLarge", Thing::TooLarge, fs::file_type::regular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, WithoutACipherKeyTheFileIsNotBlamedAndStaysWhereItIs) {
    const std::string good = Encipher(R"({"m_level":21})");
    WriteSave(good);
    LoadStartScene("");
    EXPECT_EQ(*Game::User(), UserData());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "m_keyLocal"), 1);
    // The failure lies with the key, so the file stays in place, unlike one that turns out to be
    // damaged.
    EXPECT_EQ(ReadSave(), good);
    EXPECT_FALSE(fs::exists(AsidePath()));

    // Nor can a save replace it.
    EXPECT_THROW(Game::SaveUser(), Tarvo::CryptoSystem::Error);
    EXPECT_EQ(ReadSave(), good);
}

TEST_F(SaveFileTest, LoadUserLetsTheErrorReachItsCallerAndKeepsTheProfile) {
    LoadStartScene();
    Game::User()->m_level = 6;
    // The level is valid and comes before the broken list, so a loader that applied members as it
    // read them would leave 8 in the profile instead of 6.
    WriteSave(Encipher(R"({"m_level":8,"m_skins":"broken"})"));
    EXPECT_THROW(Game::LoadUser(), Tarvo::ProfileError);
    EXPECT_EQ(Game::User()->m_level, 6) << "nothing of a half-read file is applied";
    EXPECT_TRUE(fs::exists(AsidePath()));
}

}  // namespace
