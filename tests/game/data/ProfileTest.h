#pragma once

#include <filesystem>
#include <string>

#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

/// A fresh engine whose persistent data folder and asset root are a new empty folder, with a
/// start scene "Start" holding the root object: the cipher (with its key) and `Tarvo::Game`
/// (with its attribution key) on one object, as the game's start scene has them. The assets
/// hold a "GameData" whose skin atlas has `kSkinSprites` sprites.
class ProfileTest : public EngineTest {
protected:
    static constexpr const char* kCipherKey = "tarvo-test-key:0123456789abcdef!";
    static constexpr const char* kAttributionKey = "ATTRIBUTIONTESTKEY00000000000042";
    static constexpr int kSkinSprites = 3;

    ProfileTest();
    ~ProfileTest() override;

    /// Loads "Start", which wakes its root component. `cipherKey` goes to `m_keyLocal`.
    void LoadStartScene(const std::string& cipherKey = kCipherKey);

    std::filesystem::path SavePath() const { return dir / "user.dat"; }
    std::filesystem::path AsidePath() const { return dir / "user.dat.bad"; }
    /// The save file's bytes; empty when there is none.
    std::string ReadSave() const { return ReadFile(SavePath()); }
    static std::string ReadFile(const std::filesystem::path& path);
    void WriteSave(const std::string& bytes) const;
    /// A profile JSON text as the file holds it, under the test's cipher key.
    static std::string Encipher(const std::string& json);
    /// The JSON text the save file holds, deciphered with the running cipher's key.
    std::string SavedJson() const;

    TemporaryFolder dir{"tarvo-profile"};

private:
    std::string _cipherKey = kCipherKey;
};
