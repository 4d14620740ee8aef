#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Singleton.h"

namespace Tarvo {

/// The save file's cipher: the profile text as UTF-16 little-endian bytes (no byte-order mark),
/// enciphered with AES in ECB mode with PKCS#7 padding, stored as standard Base64 ("=" padding,
/// no line breaks). Texts in and out are UTF-8. The key is the designer's `m_keyLocal` on the
/// one `CryptoSystem` of the scenes, read anew on every call; one created on demand has no key,
/// so every operation then fails. Nothing here logs; error messages carry neither the key nor
/// any plain text. Main thread only; every call works on its own cipher context.
class CryptoSystem : public Singleton<CryptoSystem> {
public:
    /// Why an operation failed.
    class Error : public std::runtime_error {
    public:
        enum class Kind {
            Format,  ///< not Base64, input text not UTF-8, or deciphered bytes not UTF-16LE
            Cipher,  ///< cipher text not whole 16-byte blocks, or bad padding (damage, other key)
            Key,     ///< no key, or one that is not 16, 24 or 32 bytes of UTF-8
        };
        Error(Kind p_kind, const std::string& p_message)
            : std::runtime_error(p_message), _kind(p_kind) {}
        Kind GetKind() const { return _kind; }

    private:
        Kind _kind;
    };

    /// AES-ECB with PKCS#7 padding under one key. The key's length picks AES-128, -192 or -256.
    /// The key bytes are wiped when the object goes.
    class Aes {
    public:
        /// Throws Error(Key) unless `p_key` is 16, 24 or 32 bytes.
        explicit Aes(std::string_view p_key);
        ~Aes();
        Aes(Aes&&) = default;
        Aes(const Aes&) = delete;
        Aes& operator=(const Aes&) = delete;

        /// The whole input in one final-block transform; the output is 16 × (⌊n/16⌋ + 1) bytes.
        std::vector<uint8_t> Encrypt(std::span<const uint8_t> p_input) const;
        /// Checks and removes the padding; throws Error(Cipher) on a damaged input or other key.
        std::vector<uint8_t> Decrypt(std::span<const uint8_t> p_input) const;

    private:
        std::vector<uint8_t> _key;
    };

    /// The local key; its UTF-8 bytes are the AES key (32 bytes for AES-256). Set in the scene.
    std::string m_keyLocal;

    template <class V>
    void Fields(V& v) {
        v("m_keyLocal", m_keyLocal);
    }

    /// `m_keyLocal` of the singleton instance.
    static std::string KeyLocal();

    /// Base64 of the cipher text of the UTF-16LE bytes of a UTF-8 text.
    static std::string Encryption(std::string_view p_text);
    /// The UTF-8 text whose UTF-16LE bytes the Base64 cipher text holds. ASCII whitespace in
    /// the Base64 text is skipped.
    static std::string Decryption(std::string_view p_cypherText);
    static std::vector<uint8_t> EncryptionBytes(std::span<const uint8_t> p_input);
    static std::vector<uint8_t> DecryptionBytes(std::span<const uint8_t> p_input);
    /// As `Encryption`, under `p_key` instead of the local key.
    static std::string EncryptionWithKey(std::string_view p_text, std::string_view p_key);
    /// A cipher under the local key.
    static Aes CreateAes();
    static Aes CreateAesWithKey(std::string_view p_key);
};

}  // namespace Tarvo
