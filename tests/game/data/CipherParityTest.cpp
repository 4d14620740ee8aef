#include "game/data/CipherPrimitives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The browser build ciphers the save file with mbedtls, the desktop with OpenSSL: one profile
// must read the same in both, so each building block must give the same bytes.
namespace {

using namespace Tarvo;

std::vector<uint8_t> Bytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    for (uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

TEST(CipherParityTest, AesGivesTheSameBytesForEveryKeyLengthAndInputLength) {
    for (size_t keySize : {16u, 24u, 32u}) {
        const std::vector<uint8_t> key = Bytes(keySize, 7);
        for (size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
            SCOPED_TRACE(testing::Message() << keySize << "-byte key, " << size << " bytes");
            const std::vector<uint8_t> plain = Bytes(size, uint32_t(size));
            const auto bySsl = OpenSslCipher::AesEcb(key, plain, true);
            const auto byMbed = MbedtlsCipher::AesEcb(key, plain, true);
            ASSERT_TRUE(bySsl && byMbed);
            EXPECT_EQ(*bySsl, *byMbed);
            EXPECT_EQ(bySsl->size(), (size / 16 + 1) * 16);
            EXPECT_EQ(MbedtlsCipher::AesEcb(key, *bySsl, false), plain);
            EXPECT_EQ(OpenSslCipher::AesEcb(key, *byMbed, false), plain);
        }
    }
}

TEST(CipherParityTest, BothRefuseTheSameDamagedPaddingAndOtherKeys) {
    const std::vector<uint8_t> key = Bytes(32, 1), otherKey = Bytes(32, 2);
    const std::vector<uint8_t> cipher = *OpenSslCipher::AesEcb(key, Bytes(20, 3), true);
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t at : {0u, 17u, 31u}) {
        damaged.push_back(cipher);
        damaged.back()[at] ^= 0x5a;
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OpenSslCipher::AesEcb(key, damaged[i], false),
                  MbedtlsCipher::AesEcb(key, damaged[i], false));
    }
    EXPECT_EQ(OpenSslCipher::AesEcb(otherKey, cipher, false),
              MbedtlsCipher::AesEcb(otherKey, cipher, false));
    // A last block whose padding byte is zero or beyond a block is refused by both.
    for (uint8_t last : {uint8_t(0), uint8_t(17)}) {
        std::vector<uint8_t> block(16, 0);
        block[15] = last;
        // Enciphered without padding: the raw block, so its decipherment ends in `last`.
        const std::vector<uint8_t> raw = *MbedtlsCipher::AesEcb(key, block, true);
        const std::vector<uint8_t> first(raw.begin(), raw.begin() + 16);
        EXPECT_FALSE(OpenSslCipher::AesEcb(key, first, false));
        EXPECT_FALSE(MbedtlsCipher::AesEcb(key, first, false));
    }
}

TEST(CipherParityTest, Base64GivesTheSameTextAndBytesBack) {
    for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 64u, 1001u}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = Bytes(size, uint32_t(size) + 11);
        const std::string text = OpenSslCipher::Base64Encode(bytes);
        EXPECT_EQ(MbedtlsCipher::Base64Encode(bytes), text);
        EXPECT_EQ(OpenSslCipher::Base64Decode(text), bytes);
        EXPECT_EQ(MbedtlsCipher::Base64Decode(text), bytes);
    }
}

}  // namespace
