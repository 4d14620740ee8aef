/*
 * Tests `CryptoSystem`, which turns UTF-8 text into UTF-16LE bytes, enciphers them with AES in ECB
 * mode and returns Base64, and does the reverse. The fixture creates the component that the static
 * calls look up for their key, and tests swap that key through `crypto`. Failures arrive as
 * `CryptoSystem::Error` of kind Key, Format or Cipher, which `KindThrownBy` turns into a value to
 * compare. The last tests hold the results against files and output of the openssl tool, so that
 * the format is checked by something other than its own inverse.
 */
#include "game/data/CryptoSystem.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using Tarvo::CryptoSystem;
using Kind = CryptoSystem::Error::Kind;

namespace {

// 32 bytes: AES-256. The same key, in hex, made the openssl files beside this test.
constexpr const char* kKey = "tarvo-test-key:0123456789abcdef!";
// The tool's `-K` option takes hex, so this must stay the same key as `kKey`; changing either
// means changing both and making profile.b64 again.
constexpr const char* kKeyHex = "746172766f2d746573742d6b65793a3031323334353637383961626364656621";

// A file that can't be opened marks the test as failed but does not stop it; the caller then gets
// an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before a test starts openssl on the file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating NUL that
    // `EVP_EncodeBlock` writes: 16 bytes need 24 + 1. The returned length leaves the NUL out, and
    // the resize cuts it off.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

// Writes the low byte of each unit first whatever the byte order of the host, so 'a' becomes 61
// 00. A character outside the BMP is already two units here and gives four bytes.
std::string Utf16Le(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

class CryptoSystemTest : public EngineTest {
protected:
    CryptoSystemTest() {
        crypto = &Engine::GameObject::Create("Start").AddComponent<CryptoSystem>();
        crypto->m_keyLocal = kKey;
    }

    /// The error kind a call throws; fails the test when it throws something else or nothing.
    template <class F>
    static std::optional<Kind> KindThrownBy(F&& call) {
        try {
            call();
        } catch (const CryptoSystem::Error& e) {
            // Each error caught here is also checked for a message that quotes the test key.
            EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr(kKey)));
            return e.GetKind();
        }
        // No exception gives an empty optional, which equals no kind and so fails an `EXPECT_EQ`.
        // Tests that accept a normal return look at the optional themselves. Exceptions of other
        // types pass through to the test framework, which reports them as failures.
        return std::nullopt;
    }

    // Not owned: the component belongs to its game object, and the pointer is dead once a test
    // destroys that object.
    CryptoSystem* crypto = nullptr;
};

// ---- sizes ----

struct SizeCase {
    const char* name;
    const char* text;  // UTF-8
    // Length of the raw cipher text before Base64: 16 bytes become 24 characters, 32 become 44.
    size_t cipherBytes;
};

class CipherSizeTest : public CryptoSystemTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CipherSizeTest, PaddingAlwaysAddsOneToSixteenBytes) {
    const std::string base64 = CryptoSystem::Encryption(GetParam().text);
    EXPECT_EQ(base64.size(), 4 * ((GetParam().cipherBytes + 2) / 3));
    EXPECT_EQ(base64.find('\n'), std::string::npos);
    EXPECT_EQ(CryptoSystem::Decryption(base64), GetParam().text);
}

// The size follows from UTF-16 units of two bytes each. Seven units are 14 bytes and leave room
// for 2 bytes of padding in one block; eight fill the 16 bytes, so the padding needs a second
// block. A surrogate pair counts as two units, which makes "abcde" plus one pair seven, while a
// three-byte UTF-8 character is a single unit.
INSTANTIATE_TEST_SUITE_P(
    Cipher, CipherSizeTest,
    ::testing::Values(SizeCase{"Empty", "", 16}, SizeCase{"SevenUnits", "abcdefg", 16},
                      SizeCase{"EightUnits", "abcdefgh", 32},
                      SizeCase{"SevenUnitsWithASurrogatePair", "abcde\xF0\x9F\x98\x80", 16},
                      SizeCase{"EightUnitsWithASurrogatePair", "abcdef\xF0\x9F\x98\x80", 32},
                      SizeCase{"ThreeByteUtf8IsOneUnit", "\xE2\x82\xAC\xE2\x82\xAC", 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CryptoSystemTest, EmptyTextIsOneBlockOfPaddingAndSoIsTheSecondBlockOfSixteenBytes) {
    const std::string empty = CryptoSystem::Encryption("");
    EXPECT_EQ(empty.size(), 24u);
    // 16 bytes are five groups of three and one byte over, and a single leftover byte encodes as
    // two characters and "==".
    EXPECT_EQ(empty.substr(22), "==");

    // ECB: a full block of padding enciphers alike wherever it stands.
    const std::vector<uint8_t> padding = CryptoSystem::EncryptionBytes({});
    const std::vector<uint8_t> sixteen(16, 0x41);
    const std::vector<uint8_t> two = CryptoSystem::EncryptionBytes(sixteen);
    ASSERT_EQ(two.size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(two.begin() + 16, two.end()), padding);
}

// ---- round trips ----

TEST_F(CryptoSystemTest, DecryptionGivesEveryWellFormedTextBack) {
    // Grows by 33 characters a turn: 31 copies give 1023, one too few, so it ends at 1056 and
    // spans many cipher blocks.
    std::string kilobyte;
    while (kilobyte.size() < 1024) kilobyte += "{\"m_level\":12,\"m_skins\":[1,4,7]} ";
    // Two literals need their odd form. The one with a NUL passes its length, as the constructor
    // would otherwise stop after "nul". The one with U+FEFF is split because a hex escape takes in
    // all hex digits that follow, and the "a" of the next word is one.
    const std::vector<std::string> texts = {
        "",
        "{\"m_level\":1}",
        "Zo\xC3\xAB \xE2\x80\x94 \xE4\xBD\xA0\xE5\xA5\xBD",    // Latin, punctuation, CJK
        "\xF0\x9D\x84\x9E \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF",  // outside the BMP, up to U+10FFFF
        std::string("nul\0inside", 10),
        "\xEF\xBB\xBF"
        "a leading U+FEFF is kept as a character",
        kilobyte,
    };
    for (const std::string& text : texts) {
        const std::string once = CryptoSystem::Encryption(text);
        EXPECT_EQ(CryptoSystem::Decryption(once), text);
        EXPECT_EQ(CryptoSystem::Encryption(text), once) << "same text, same key: same Base64";
    }
    EXPECT_TRUE(log->Lines().empty()) << "the cipher logs nothing, least of all key or text";
}

TEST_F(CryptoSystemTest, KeyIsReadAnewOnEveryCallAndItsLengthPicksTheAesVariant) {
    const std::string with32 = CryptoSystem::Encryption("profile");
    // 16 bytes select AES-128, 24 select AES-192 and 32 select AES-256. The key is changed on the
    // live component, so a cipher object kept from the first call would still give `with32`.
    crypto->m_keyLocal = "sixteen-byte-key";
    const std::string with16 = CryptoSystem::Encryption("profile");
    EXPECT_NE(with16, with32);
    EXPECT_EQ(CryptoSystem::EncryptionWithKey("profile", "sixteen-byte-key"), with16);
    EXPECT_EQ(CryptoSystem::EncryptionWithKey("profile", kKey), with32);
    // Works only while the sixteen-byte key is still set, so it has to come before the next change
    // of key.
    EXPECT_EQ(CryptoSystem::Decryption(with16), "profile");

    crypto->m_keyLocal = "twenty-four-bytes-of-key";
    EXPECT_EQ(CryptoSystem::Decryption(CryptoSystem::Encryption("profile")), "profile");
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // `CreateAes` takes the component's current key, here the 24-byte one, and must therefore
    // agree with `EncryptionBytes`.
    EXPECT_EQ(CryptoSystem::CreateAes().Encrypt(bytes), CryptoSystem::EncryptionBytes(bytes));
    EXPECT_EQ(CryptoSystem::CreateAesWithKey(kKey).Decrypt(
                  CryptoSystem::CreateAesWithKey(kKey).Encrypt(bytes)),
              bytes);
}

// ---- failures ----

TEST_F(CryptoSystemTest, AnotherKeyFailsOrYieldsUnrelatedTextNeverTheOriginal) {
    // ECB carries no checksum, so a wrong key is noticed only through its consequences. Mostly the
    // padding comes out malformed (Cipher); now and then it looks valid by chance, and the bytes
    // are then either not UTF-16 (Format) or unrelated text. All three outcomes are accepted, but
    // not the original text.
    for (const char* text :
         {"{\"m_level\":3}", "abcdefgh", "", "a longer profile text, two blocks"}) {
        const std::string base64 =
            CryptoSystem::EncryptionWithKey(text, "another-key-of-thirty-two-bytes!");
        // Stays empty when the call throws, so it is dereferenced only in the branch where no kind
        // was caught.
        std::optional<std::string> read;
        const std::optional<Kind> kind =
            KindThrownBy([&] { read = CryptoSystem::Decryption(base64); });
        if (kind)
            EXPECT_TRUE(*kind == Kind::Cipher || *kind == Kind::Format);
        else
            EXPECT_NE(*read, text);
    }
}

struct DamageCase {
    const char* name;
    std::string base64;
    Kind expected;
};

class DamagedCipherTextTest : public CryptoSystemTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCipherTextTest, ReachesTheCallerAsATypedError) {
    EXPECT_EQ(KindThrownBy([this] { CryptoSystem::Decryption(GetParam().base64); }),
              GetParam().expected);
}

// Format means that the Base64 itself can't be read; Cipher means that it decodes, but not to a
// whole, non-zero number of 16-byte blocks. "QUJD" is valid Base64 for three bytes, hence Cipher.
// The empty string is Cipher as well, since even an empty text enciphers to one block.
INSTANTIATE_TEST_SUITE_P(
    Cipher, DamagedCipherTextTest,
    ::testing::Values(DamageCase{"ThreeBytes", "QUJD", Kind::Cipher},
                      DamageCase{"LengthNotAMultipleOfFour", "QUJDRA=", Kind::Format},
                      DamageCase{"ForeignCharacter", "QUJ$RA==", Kind::Format},
                      DamageCase{"UrlSafeAlphabet", "QUJ-RA__", Kind::Format},
                      DamageCase{"PaddingInTheMiddle", "QU==RA==", Kind::Format},
                      DamageCase{"ThreePaddingCharacters", "QQ==QQ==Q===", Kind::Format},
                      DamageCase{"OnlyPadding", "====", Kind::Format},
                      DamageCase{"Empty", "", Kind::Cipher},
                      DamageCase{"FifteenBytes", "AAAAAAAAAAAAAAAAAAAA", Kind::Cipher},
                      DamageCase{"SeventeenBytes", "AAAAAAAAAAAAAAAAAAAAAAA=", Kind::Cipher}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CryptoSystemTest, FlippedCipherByteNeverReadsBackAsTheOriginal) {
    const std::string text = "{\"m_level\":12,\"m_coefDifficulty\":1.04}";
    const std::vector<uint8_t> plain(reinterpret_cast<const uint8_t*>(text.data()),
                                     reinterpret_cast<const uint8_t*>(text.data()) + text.size());
    const std::vector<uint8_t> good = CryptoSystem::EncryptionBytes(plain);
    // The 38 bytes of text make 48 of cipher text, so the offsets are 0, 24 and 47, one in each
    // block. ECB deciphers blocks separately: damage in the first two leaves the padding intact
    // and yields altered bytes, while damage in the last one hits the padding.
    for (size_t at : {size_t{0}, good.size() / 2, good.size() - 1}) {
        std::vector<uint8_t> damaged = good;
        damaged[at] ^= 0x5A;
        std::vector<uint8_t> read;
        const std::optional<Kind> kind =
            KindThrownBy([&] { read = CryptoSystem::DecryptionBytes(damaged); });
        // The byte-level call does no Base64 or UTF-16 work, so Format can't occur here.
        if (kind)
            EXPECT_EQ(*kind, Kind::Cipher);
        else
            EXPECT_NE(read, plain);
    }
}

TEST_F(CryptoSystemTest, TextThatIsNotUtf8IsRefused) {
    // In order: a two-byte sequence cut short, an overlong form of "/", an encoded surrogate, a
    // code point above U+10FFFF, and a byte that UTF-8 does not use.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_EQ(KindThrownBy([&] { CryptoSystem::Encryption(bad); }), Kind::Format) << bad;
}

TEST_F(CryptoSystemTest, DecipheredBytesThatAreNotUtf16AreRefused) {
    // The two-byte pieces pass their length because they start with a NUL. Read low byte first
    // they are the units D800 and DC00.
    const std::vector<std::string> notUtf16 = {
        "odd",                                       // half a code unit at the end
        Utf16Le(u"a") + std::string("\x00\xD8", 2),  // high surrogate at the end
        std::string("\x00\xDC", 2) + Utf16Le(u"b"),  // low surrogate first
        std::string("\x00\xD8", 2) + Utf16Le(u"c"),  // high surrogate before a plain unit
    };
    for (const std::string& bytes : notUtf16) {
        const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
        // Enciphering the raw bytes with the right key gives correct Base64 and padding, so the
        // refusal can only come from the step that reads UTF-16.
        const std::string base64 = Base64(CryptoSystem::EncryptionBytes(raw));
        EXPECT_EQ(KindThrownBy([&] { CryptoSystem::Decryption(base64); }), Kind::Format);
    }
}

TEST_F(CryptoSystemTest, LineBreaksAndSpacesInTheBase64AreSkipped) {
    const std::string base64 =
        CryptoSystem::Encryption("a text long enough for two lines of Base64");
    std::string wrapped;
    // The 42 characters of text become 128 of Base64, so this makes eight lines of 16, each ended
    // by CR and LF.
    for (size_t i = 0; i < base64.size(); i += 16) wrapped += base64.substr(i, 16) + "\r\n";
    EXPECT_EQ(CryptoSystem::Decryption(" " + wrapped + "\t"),
              "a text long enough for two lines of Base64");
}

struct KeyCase {
    const char* name;
    std::string key;
};

class BadKeyTest : public CryptoSystemTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BadKeyTest, EveryOperationFailsWithAKeyError) {
    crypto->m_keyLocal = GetParam().key;
    EXPECT_EQ(KindThrownBy([] { CryptoSystem::Encryption("profile"); }), Kind::Key);
    // The cipher text is made with the good key passed explicitly, which leaves the component's
    // key as the only possible cause of the error.
    EXPECT_EQ(
        KindThrownBy([] { CryptoSystem::Decryption(CryptoSystem::EncryptionWithKey("p", kKey)); }),
        Kind::Key);
    EXPECT_EQ(KindThrownBy([this] { CryptoSystem::EncryptionWithKey("profile", GetParam().key); }),
              Kind::Key);
    // The key is checked when the cipher object is created, not when it is first used.
    EXPECT_EQ(KindThrownBy([] { CryptoSystem::CreateAes(); }), Kind::Key);
}

// Only 16, 24 and 32 bytes are valid lengths. The cases lie between or below them, and the last
// shows that bytes are counted, not characters.
INSTANTIATE_TEST_SUITE_P(Cipher, BadKeyTest,
                         ::testing::Values(KeyCase{"Empty", ""}, KeyCase{"Short", "short"},
                                           KeyCase{"ThirtyOneBytes", std::string(31, 'k')},
                                           KeyCase{"ThirtyThreeBytes", std::string(33, 'k')},
                                           // 16 characters, 17 bytes of UTF-8
                                           KeyCase{"SixteenCharactersNotBytes",
                                                   "\xC3\xA9" + std::string(15, 'k')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CryptoSystemTest, ACryptoSystemCreatedOnDemandHasNoKey) {
    // With the fixture's component gone, the next static call creates a new one on an object named
    // "CryptoSystem". Its key field was never filled in, so the call must fail and name that field
    // rather than encipher with some default.
    Engine::DestroyImmediate(crypto->gameObject());
    try {
        CryptoSystem::Encryption("profile");
        ADD_FAILURE() << "enciphered without a key";
    } catch (const CryptoSystem::Error& e) {
        EXPECT_EQ(e.GetKind(), Kind::Key);
        EXPECT_THAT(e.what(), ::testing::HasSubstr("m_keyLocal"));
    }
    EXPECT_EQ(CryptoSystem::Instance().gameObject().Name(), "CryptoSystem");
}

// ---- compatibility with the openssl command-line tool ----

const std::string kData = TARVO_TEST_DATA_DIR "/openssl/";

TEST_F(CryptoSystemTest, ReadsAndWritesWhatOpensslEncMadeFromUtf16LeJson) {
    // profile.b64: openssl enc -aes-256-ecb -K <key hex> -base64 -A < UTF-16LE of profile.json
    const std::string json = ReadFile(kData + "profile.json");
    const std::string base64 = ReadFile(kData + "profile.b64");
    EXPECT_EQ(CryptoSystem::Decryption(base64), json);
    // Compared byte for byte: a newline added at the end of profile.b64 would break this check,
    // although decryption skips such white space.
    EXPECT_EQ(CryptoSystem::Encryption(json), base64);
}

bool HaveOpenssl() {
    // `command -v` is the shell's own lookup and exits with 0 only when it finds the command; its
    // output is thrown away.
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

TEST_F(CryptoSystemTest, AgreesWithTheInstalledOpensslBothWays) {
    if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
    const std::string dir = ::testing::TempDir();
    const std::string plainPath = dir + "tarvo-crypto-plain.bin";
    const std::string cipherPath = dir + "tarvo-crypto-cipher.b64";
    const std::string backPath = dir + "tarvo-crypto-back.bin";
    // The same text is written out once in UTF-16 and once in UTF-8, so that the expected values
    // don't depend on the conversion under test.
    const std::u16string json =
        u"{\"m_skins\":[1,2],\"m_level\":3,\"m_name\":\"\U0001F600 \u00e9\"}";
    const std::string jsonUtf8 =
        "{\"m_skins\":[1,2],\"m_level\":3,\"m_name\":\"\xF0\x9F\x98\x80 \xC3\xA9\"}";
    // `-A` keeps the Base64 on a single line when writing and expects it so when reading, which is
    // the form `Encryption` returns.
    const std::string tool = std::string("openssl enc -aes-256-ecb -K ") + kKeyHex + " -base64 -A";

    WriteFile(plainPath, Utf16Le(json));
    // The paths are quoted for the shell, as the temporary folder may have spaces in its name.
    ASSERT_EQ(std::system((tool + " -in '" + plainPath + "' -out '" + cipherPath + "'").c_str()),
              0);
    std::string fromTool = ReadFile(cipherPath);
    while (!fromTool.empty() && fromTool.back() == '\n') fromTool.pop_back();
    EXPECT_EQ(CryptoSystem::Decryption(fromTool), jsonUtf8);

    WriteFile(cipherPath, CryptoSystem::Encryption(jsonUtf8));
    ASSERT_EQ(std::system((tool + " -d -in '" + cipherPath + "' -out '" + backPath + "'").c_str()),
              0);
    // Compared as UTF-16LE bytes, because openssl knows nothing of text and returns exactly what
    // was enciphered.
    EXPECT_EQ(ReadFile(backPath), Utf16Le(json));

    for (const std::string& path : {plainPath, cipherPath, backPath}) std::remove(path.c_str());
}

}  // namespace
