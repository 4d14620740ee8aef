/*
 * Checks that a Localize component writes the text of its key into the widgets wired to it, and
 * leaves other widgets alone. Place builds an inactive object with a plain and an SDF text, wires
 * the chosen ones and activates it, at which point the look-up through LanguageManager happens.
 * The device language and the files must therefore be ready before Place is called. The first
 * look-up loads the table that later components share.
 */
#include "game/localisation/Localize.h"

#include <gtest/gtest.h>

#include "LanguageFolder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "support/EngineTest.h"

namespace {

using Tarvo::Localize;

class LocalizeTest : public EngineTest {
protected:
    LocalizeTest() {
        // Written in the constructor, so both languages exist before a test creates its first
        // Localize.
        folder.AddSettings("Languages", {{"English", {{"menu.hint", "Drag to turn"}}},
                                         {"French", {{"menu.hint", "Glissez pour tourner"}}}});
    }

    /// An object with both kinds of text showing `shown`, and a `Localize` for `key` wired to
    /// the widgets that `wire` names, created (so woken) last.
    Engine::GameObject& Place(const std::string& key, bool plain, bool sdf,
                              const std::string& shown = "menu.hint") {
        auto& object = Engine::GameObject::Create("Hint");
        // Activation has to wait until the key and the references are set, because Localize reads
        // them as it wakes.
        object.SetActive(false);
        auto& text = object.AddComponent<Engine::Text>();
        auto& mesh = object.AddComponent<Engine::SdfText>();
        // Both widgets start with the same text, so one that was not wired can be recognised by
        // still showing it.
        text.m_text = mesh.m_text = shown;
        auto& localize = object.AddComponent<Localize>();
        localize.m_key = key;
        if (plain) localize.m_text = Engine::Ref<Engine::Text>(&text);
        if (sdf) localize.m_textMesh = Engine::Ref<Engine::SdfText>(&mesh);
        object.SetActive(true);
        return object;
    }
    static std::string PlainOf(const Engine::GameObject& object) {
        return object.GetComponent<Engine::Text>()->m_text;
    }
    static std::string SdfOf(const Engine::GameObject& object) {
        return object.GetComponent<Engine::SdfText>()->m_text;
    }

    LanguageFolder folder;
};

TEST_F(LocalizeTest, OneLocalizeFillsTheWidgetsItIsGiven) {
    Engine::Application::SetSystemLanguage("fr");
    const Engine::GameObject& both = Place("menu.hint", true, true);
    EXPECT_EQ(PlainOf(both), "Glissez pour tourner");
    EXPECT_EQ(SdfOf(both), "Glissez pour tourner");

    // The plain text has a Localize beside it but is not wired, so it keeps its starting text
    // while the SDF text is translated.
    const Engine::GameObject& sdfOnly = Place("menu.hint", false, true);
    EXPECT_EQ(PlainOf(sdfOnly), "menu.hint");
    EXPECT_EQ(SdfOf(sdfOnly), "Glissez pour tourner");

    // The widget starts with menu.hint and ends with menu.title, so the key was really written
    // over the old text, although no file defines it.
    const Engine::GameObject& missing = Place("menu.title", true, false);
    EXPECT_EQ(PlainOf(missing), "menu.title");
    // An empty key still writes: "x" is replaced by an empty text in both widgets.
    const Engine::GameObject& empty = Place("", true, true, "x");
    EXPECT_EQ(PlainOf(empty), "");
    EXPECT_EQ(SdfOf(empty), "");
    const Engine::GameObject& neither = Place("menu.hint", false, false, "x");
    EXPECT_EQ(PlainOf(neither), "x");
}

TEST_F(LocalizeTest, TheFirstLocalizeLoadsTheTableOnceAndLaterFilesChangeNothing) {
    Engine::Application::SetSystemLanguage("en");
    const Engine::GameObject& first = Place("menu.hint", true, false);
    EXPECT_EQ(PlainOf(first), "Drag to turn");
    // Added after the first Localize has loaded the table. If the settings were listed again, the
    // second object would show TARVO instead of its key.
    folder.AddSettings("More", {{"English", {{"menu.title", "TARVO"}}}});
    const Engine::GameObject& second = Place("menu.title", true, false);
    EXPECT_EQ(PlainOf(second), "menu.title");  // the table and the settings list are kept
}

TEST_F(LocalizeTest, ADamagedFileLeavesTheKeysShownAndTheFramesGoOn) {
    // Takes the place of the good French file from the constructor before anything is looked up.
    // The closing tag doesn't match its opening one, so the whole file fails, including the text
    // of menu.hint.
    folder.WriteFile("Languages", "French", "<Texts><Text Key=\"menu.hint\">Glissez</Texte></Texts>");
    Engine::Application::SetSystemLanguage("fr");
    const Engine::GameObject& hint = Place("menu.hint", true, true);
    const Engine::GameObject& title = Place("menu.title", false, true, "menu.title");
    // Ten frames pass with both objects awake, so an error repeated per frame would show up in the
    // counts below, as would a second one from the other Localize.
    Step(10);
    EXPECT_EQ(PlainOf(hint), "menu.hint");
    EXPECT_EQ(SdfOf(hint), "menu.hint");
    EXPECT_EQ(SdfOf(title), "menu.title");
    // One line, naming the file, for the look-up that read it; no callback failed, and English
    // was not tried.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "language file 'Languages/French'"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Awake"), 0);
}

}  // namespace
