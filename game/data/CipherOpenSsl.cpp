/*
 * Implements the cipher building blocks on OpenSSL's EVP interface: AES-ECB in both directions,
 * Base64 both ways and the wiping of memory. The functions share no state of their own; each AES
 * call makes its own context, which is freed on every way out. A failed cipher step comes back as
 * nullopt with OpenSSL's error queue emptied, while a context that cannot be allocated throws.
 * Lengths are narrowed to int, so callers must keep inputs within that range.
 */
#include "game/data/CipherPrimitives.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <new>

namespace Tarvo::OpenSslCipher {
namespace {

// Any length but 16 or 24 falls to AES-256, which reads 32 key bytes, so the length must be
// checked before this point.
const EVP_CIPHER* CipherForKey(size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        default:
            return EVP_aes_256_ecb();
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> AesEcb(std::span<const uint8_t> key,
                                           std::span<const uint8_t> input, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    if (!context) throw std::bad_alloc();
    // PKCS#7 padding is the context's default.
    if (EVP_CipherInit_ex2(context.get(), CipherForKey(key.size()), key.data(), nullptr,
                           encrypt ? 1 : 0, nullptr) != 1) {
        // The error queue outlives this call, and a leftover entry could be taken for the failure
        // of a later OpenSSL call.
        ERR_clear_error();
        return std::nullopt;
    }
    // Room for the padding: 20 input bytes encipher to 32, within the 36 reserved here.
    std::vector<uint8_t> out(input.size() + 16);
    int updated = 0, finished = 0;
    const bool ok = EVP_CipherUpdate(context.get(), out.data(), &updated, input.data(),
                                     static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(context.get(), out.data() + updated, &finished) == 1;
    if (!ok) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(updated + finished));
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // + the terminator OpenSSL writes
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view digits) {
    std::vector<uint8_t> out(digits.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(digits.data()),
                        static_cast<int>(digits.size()));
    if (written < 0 || static_cast<size_t>(written) != out.size()) return std::nullopt;
    // The block decoder counts the padding as data.
    size_t padding = 0;
    // "TQ==" decodes to 3 bytes, of which 2 are padding, so 1 remains.
    if (!digits.empty() && digits.back() == '=') padding = digits[digits.size() - 2] == '=' ? 2 : 1;
    out.resize(out.size() - padding);
    return out;
}

void Cleanse(void* data, size_t size) {
    OPENSSL_cleanse(data, size);
}

}  // namespace Tarvo::OpenSslCipher
