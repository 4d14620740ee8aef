/*
 * Turns profile text into Base64 cipher text and back. Encryption goes from UTF-8 to UTF-16LE,
 * through AES, to Base64; decryption takes the same steps in reverse, and each step refuses
 * malformed input instead of passing it on. Such a refusal is an Error whose kind separates a bad
 * key setting from a damaged file, which the profile loader needs to decide whether to move the
 * save file aside. No cipher object is kept between calls: each operation builds one and wipes its
 * key copy afterwards.
 */
#include "game/data/CryptoSystem.h"

#include <climits>

#include "engine/core/Utf8.h"
#include "game/data/CipherPrimitives.h"

namespace Tarvo {
namespace {

using Error = CryptoSystem::Error;
using Kind = CryptoSystem::Error::Kind;

// The cipher libraries' lengths are ints; a profile is a few KB, so anything near the limit
// is not one.
constexpr size_t kMaxInput = INT_MAX / 2;

// Must run before a length is narrowed to int. UTF-16 bytes can be twice as long as the text they
// come from, so Transform checks again after the conversion.
void CheckSize(size_t size) {
    if (size > kMaxInput) throw Error(Kind::Format, "input too large to encipher");
}

// Low byte first. The unit must fit 16 bits, as higher bits are cut off.
void AppendUnit(std::vector<uint8_t>& out, uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

std::vector<uint8_t> Utf16LeFromUtf8(std::string_view text) {
    CheckSize(text.size());
    std::vector<uint8_t> out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        const Engine::Utf8::Step step = Engine::Utf8::Next(text, i);
        if (!step.valid) throw Error(Kind::Format, "text is not valid UTF-8");
        uint32_t point = step.character;
        if (point < 0x10000) {
            AppendUnit(out, point);
        } else {
            // Characters beyond 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600;
            // its top bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
            point -= 0x10000;
            AppendUnit(out, 0xD800 | (point >> 10));
            AppendUnit(out, 0xDC00 | (point & 0x3FF));
        }
        i += step.length;
    }
    return out;
}

// Surrogates must come in pairs; anything else is a damaged or foreign file.
std::string Utf8FromUtf16Le(std::span<const uint8_t> bytes) {
    if (bytes.size() % 2 != 0) throw Error(Kind::Format, "deciphered bytes are not UTF-16 text");
    const auto bad = [] { return Error(Kind::Format, "deciphered bytes are not UTF-16 text"); };
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    const auto unit = [&](size_t k) {
        return uint32_t(bytes[2 * k]) | uint32_t(bytes[2 * k + 1]) << 8;
    };
    for (size_t k = 0; k < units; ++k) {
        const uint32_t u = unit(k);
        // A low surrogate met here has no partner before it, as the loop steps over the low half
        // of each valid pair.
        if (u >= 0xDC00 && u <= 0xDFFF) throw bad();
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 == units) throw bad();
            const uint32_t low = unit(k + 1);
            if (low < 0xDC00 || low > 0xDFFF) throw bad();
            Engine::Utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            // The low half is used up with its high half; without this step the next round would
            // reject it as unpaired.
            ++k;
        } else {
            Engine::Utf8::Append(out, u);
        }
    }
    return out;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Checked here first, as a block decoder may be lenient about "=": whole quartets, "=" only
// as the last one or two characters.
std::vector<uint8_t> Base64Decode(std::string_view text) {
    CheckSize(text.size());
    std::string digits;
    digits.reserve(text.size());
    // Whitespace goes first, so that the quartet count and the padding positions below concern
    // digits alone.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits.push_back(c);
    const auto bad = [] { return Error(Kind::Format, "cipher text is not valid Base64"); };
    if (digits.size() % 4 != 0) throw bad();
    size_t padding = 0;
    // The length is a multiple of four here, so a text that is not empty has at least four
    // characters and the index cannot run below zero.
    if (!digits.empty() && digits.back() == '=') padding = digits[digits.size() - 2] == '=' ? 2 : 1;
    // An "=" before the padding fails this test: "A=BC" is rejected at its second character.
    for (size_t i = 0; i < digits.size() - padding; ++i)
        if (!IsBase64Digit(digits[i])) throw bad();

    std::optional<std::vector<uint8_t>> out = Cipher::Base64Decode(digits);
    if (!out) throw bad();
    return std::move(*out);
}

// Shared by both directions. The key's length is not checked here, since the Aes constructor has
// already refused any other than 16, 24 or 32 bytes.
std::vector<uint8_t> Transform(const std::vector<uint8_t>& key, std::span<const uint8_t> input,
                               bool encrypt) {
    CheckSize(input.size());
    std::optional<std::vector<uint8_t>> out = Cipher::AesEcb(key, input, encrypt);
    if (!out)
        throw Error(Kind::Cipher, "cipher text has bad padding: damaged, or made with another key");
    return std::move(*out);
}

}  // namespace

CryptoSystem::Aes::Aes(std::string_view p_key) : _key(p_key.begin(), p_key.end()) {
    if (_key.empty())
        throw Error(Kind::Key,
                    "no AES key: set m_keyLocal on the CryptoSystem placed in the scene");
    if (_key.size() != 16 && _key.size() != 24 && _key.size() != 32) {
        // The destructor does not run for an object whose constructor throws, so the key copy is
        // wiped by hand.
        Cipher::Cleanse(_key.data(), _key.size());
        throw Error(Kind::Key, "AES key must be 16, 24 or 32 bytes of UTF-8");
    }
}

CryptoSystem::Aes::~Aes() {
    // A moved-from Aes has handed its key buffer on and has nothing left to wipe.
    if (!_key.empty()) Cipher::Cleanse(_key.data(), _key.size());
}

std::vector<uint8_t> CryptoSystem::Aes::Encrypt(std::span<const uint8_t> p_input) const {
    return Transform(_key, p_input, true);
}

std::vector<uint8_t> CryptoSystem::Aes::Decrypt(std::span<const uint8_t> p_input) const {
    // Padding makes even an empty input encipher to one full block, so empty cipher text cannot
    // have come from Encrypt.
    if (p_input.empty() || p_input.size() % 16 != 0)
        throw Error(Kind::Cipher, "cipher text is not a whole number of 16-byte blocks");
    return Transform(_key, p_input, false);
}

std::string CryptoSystem::KeyLocal() {
    return Instance().m_keyLocal;
}

CryptoSystem::Aes CryptoSystem::CreateAes() {
    return Aes(KeyLocal());
}

CryptoSystem::Aes CryptoSystem::CreateAesWithKey(std::string_view p_key) {
    return Aes(p_key);
}

// The temporary Aes lives until the result is ready, then its destructor wipes the key copy.
std::vector<uint8_t> CryptoSystem::EncryptionBytes(std::span<const uint8_t> p_input) {
    return CreateAes().Encrypt(p_input);
}

std::vector<uint8_t> CryptoSystem::DecryptionBytes(std::span<const uint8_t> p_input) {
    return CreateAes().Decrypt(p_input);
}

// The text is converted before the key is read, so invalid UTF-8 is reported ahead of a missing
// key.
std::string CryptoSystem::Encryption(std::string_view p_text) {
    return Cipher::Base64Encode(EncryptionBytes(Utf16LeFromUtf8(p_text)));
}

std::string CryptoSystem::Decryption(std::string_view p_cypherText) {
    return Utf8FromUtf16Le(DecryptionBytes(Base64Decode(p_cypherText)));
}

// Unlike in Encryption, the key is checked before the text is converted.
std::string CryptoSystem::EncryptionWithKey(std::string_view p_text, std::string_view p_key) {
    return Cipher::Base64Encode(CreateAesWithKey(p_key).Encrypt(Utf16LeFromUtf8(p_text)));
}

}  // namespace Tarvo
