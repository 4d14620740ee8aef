#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "support/EngineTest.h"

namespace {

using Engine::Application;

// Sets the four locale variables for one case and puts the old values back afterwards.
class LocaleEnvironment {
public:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    explicit LocaleEnvironment(const std::string (&values)[4]) {
        for (int i = 0; i < 4; ++i) {
            const char* old = std::getenv(kNames[i]);
            m_old[i] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(kNames[i], values[i]);
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 4; ++i) Set(kNames[i], m_old[i].value_or(""));
    }

private:
    static void Set(const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    std::optional<std::string> m_old[4];
};

// The first variable that names a language wins; the region stays, encoding and modifier go.
TEST_F(EngineTest, SystemLanguageComesFromTheLocaleWithItsRegion) {
    struct Case {
        std::string env[4];  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        std::string expected;
    };
    const Case cases[] = {
        {{"zh_TW:zh", "fr_FR.UTF-8", "", ""}, "zh_TW"},
        {{"", "pt_BR.UTF-8", "", "de_DE"}, "pt_BR"},
        {{"", "C", "", "de_AT.UTF-8@euro"}, "de_AT"},
        {{"", "POSIX", "ja", "en_US"}, "ja"},
        {{"", "", "", "sr@latin"}, "sr"},
        {{"", "", "", ""}, "en"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment(c.env);
        EXPECT_EQ(Application::SystemLanguage(), c.expected) << c.env[0] << "|" << c.env[1];
    }
    Application::SetSystemLanguage("zh_HK");
    EXPECT_EQ(Application::SystemLanguage(), "zh_HK");
}

}  // namespace
