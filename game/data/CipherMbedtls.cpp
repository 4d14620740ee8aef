/*
 * AES in ECB mode with PKCS#7 padding, Base64 and memory wiping, built on mbedtls. Malformed input
 * or a refused key comes back as an empty optional, not an exception. Each AES call sets up its
 * own context, so calls share no state.
 */
#include "game/data/CipherPrimitives.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/platform_util.h>

namespace Tarvo::MbedtlsCipher {
namespace {

constexpr size_t kBlock = 16;

// Ties the context's init and free to scope, so each early return below releases the key schedule.
struct AesContext {
    AesContext() { mbedtls_aes_init(&context); }
    ~AesContext() { mbedtls_aes_free(&context); }
    mbedtls_aes_context context;
};

}  // namespace

std::optional<std::vector<uint8_t>> AesEcb(std::span<const uint8_t> key,
                                           std::span<const uint8_t> input, bool encrypt) {
    AesContext aes;
    const auto bits = static_cast<unsigned>(key.size() * 8);
    const int keyed = encrypt ? mbedtls_aes_setkey_enc(&aes.context, key.data(), bits)
                              : mbedtls_aes_setkey_dec(&aes.context, key.data(), bits);
    // mbedtls takes keys of 128, 192 or 256 bits; other lengths end here.
    if (keyed != 0) return std::nullopt;
    std::vector<uint8_t> data(input.begin(), input.end());
    if (encrypt) {
        // Always adds 1 to 16 bytes: 5 bytes of input get 11 of value 11, and a full 16 get
        // another whole block, so decryption can tell padding from data.
        const size_t pad = kBlock - data.size() % kBlock;
        data.insert(data.end(), pad, static_cast<uint8_t>(pad));
    } else if (data.empty() || data.size() % kBlock != 0) {
        // This also guarantees that `data.back()` below has a byte to read.
        return std::nullopt;
    }
    const int mode = encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT;
    // Each block is worked on in place, independently of the others.
    for (size_t at = 0; at < data.size(); at += kBlock)
        if (mbedtls_aes_crypt_ecb(&aes.context, mode, &data[at], &data[at]) != 0)
            return std::nullopt;
    if (encrypt) return data;
    // PKCS#7, checked as OpenSSL's final block does: 1 to 16 bytes, each the count.
    const uint8_t pad = data.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = data.size() - pad; i < data.size(); ++i)
        if (data[i] != pad) return std::nullopt;
    data.resize(data.size() - pad);
    return data;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // 5 bytes need 4 * (7 / 3) = 8 digits, so the buffer takes 9; `written` leaves out the
    // terminator, and the resize drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // + the terminator mbedtls writes
    size_t written = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                          bytes.data(), bytes.size());
    out.resize(written);
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view digits) {
    // The most the digits can hold: 8 digits make room for 6 bytes, and with one `=` at the end
    // only 5 are written.
    std::vector<uint8_t> out(digits.size() / 4 * 3);
    size_t written = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &written,
                              reinterpret_cast<const unsigned char*>(digits.data()),
                              digits.size()) != 0)
        return std::nullopt;
    out.resize(written);
    return out;
}

void Cleanse(void* data, size_t size) {
    // Unlike a plain `memset` before a buffer is freed, this is not optimised away.
    mbedtls_platform_zeroize(data, size);
}

}  // namespace Tarvo::MbedtlsCipher
