#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tarvo {

/// A SHA-256 digest fed piece by piece, from OpenSSL on the desktop or mbedtls in a page.
class Sha256 {
public:
    /// Throws `std::runtime_error` when the library has no SHA-256.
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, size_t size);
    /// The digest of everything fed; the object is spent.
    std::array<uint8_t, 32> Final();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Tarvo
