/*
 * Implements the digest on OpenSSL's EVP interface; the constructor starts it, Update feeds it and
 * Final ends it.
 */
#include "game/replay/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Tarvo {

struct Sha256::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest{EVP_MD_CTX_new(),
                                                                   EVP_MD_CTX_free};
};

Sha256::Sha256() : _state(std::make_unique<State>()) {
    // The null test comes first, so a failed allocation throws before the context is used.
    if (!_state->digest || EVP_DigestInit_ex(_state->digest.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no SHA-256");
}

// Defaulted here because the unique_ptr needs the complete State to delete it.
Sha256::~Sha256() = default;

void Sha256::Update(const void* data, size_t size) {
    EVP_DigestUpdate(_state->digest.get(), data, size);
}

std::array<uint8_t, 32> Sha256::Final() {
    std::array<uint8_t, 32> value{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(_state->digest.get(), value.data(), &length);
    return value;
}

}  // namespace Tarvo
