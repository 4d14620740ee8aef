/*
 * Implements the digest on mbedtls, with the library's context held inside State and so
 * initialised and freed along with it.
 */
#include "game/replay/Sha256.h"

#include <mbedtls/sha256.h>

namespace Tarvo {

struct Sha256::State {
    State() { mbedtls_sha256_init(&context); }
    ~State() { mbedtls_sha256_free(&context); }
    mbedtls_sha256_context context;
};

Sha256::Sha256() : _state(std::make_unique<State>()) {
    // The 0 selects SHA-256; 1 would select SHA-224.
    mbedtls_sha256_starts_ret(&_state->context, 0);
}

Sha256::~Sha256() = default;

void Sha256::Update(const void* data, size_t size) {
    mbedtls_sha256_update_ret(&_state->context, static_cast<const unsigned char*>(data), size);
}

std::array<uint8_t, 32> Sha256::Final() {
    std::array<uint8_t, 32> value{};
    mbedtls_sha256_finish_ret(&_state->context, value.data());
    return value;
}

}  // namespace Tarvo
