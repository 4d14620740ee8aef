#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo {

// The save file's building blocks, from OpenSSL on the desktop or from mbedtls where OpenSSL
// would cost too much (a page's download). Both give the same bytes.
namespace OpenSslCipher {
/// AES-ECB with PKCS#7 padding; the key's length (16, 24 or 32 bytes) picks the variant.
/// Nullopt when the padding is wrong (a damaged input, another key) or the cipher fails.
std::optional<std::vector<uint8_t>> AesEcb(std::span<const uint8_t> key,
                                           std::span<const uint8_t> input, bool encrypt);
/// Standard Base64 with "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
/// Whole quartets of Base64 digits, "=" only at the end; nullopt when they do not decode.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view digits);
/// Wipes memory that held a key, in a way the compiler cannot leave out.
void Cleanse(void* data, size_t size);
}  // namespace OpenSslCipher

namespace MbedtlsCipher {
/// AES-ECB with PKCS#7 padding; the key's length (16, 24 or 32 bytes) picks the variant.
/// Nullopt when the padding is wrong (a damaged input, another key) or the cipher fails.
std::optional<std::vector<uint8_t>> AesEcb(std::span<const uint8_t> key,
                                           std::span<const uint8_t> input, bool encrypt);
/// Standard Base64 with "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
/// Whole quartets of Base64 digits, "=" only at the end; nullopt when they do not decode.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view digits);
/// Wipes memory that held a key, in a way the compiler cannot leave out.
void Cleanse(void* data, size_t size);
}  // namespace MbedtlsCipher

#ifdef __EMSCRIPTEN__
namespace Cipher = MbedtlsCipher;
#else
namespace Cipher = OpenSslCipher;
#endif

}  // namespace Tarvo
