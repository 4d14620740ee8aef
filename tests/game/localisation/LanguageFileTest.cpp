/*
 * Feeds XML held in strings to the language file reader and compares the table of keys and texts,
 * or the error it throws. Read gets the bytes and a name; the name serves for messages only as far
 * as these tests look. Good input covers entities, nesting, encodings and empty roots. Bad input
 * must end in a LanguageFileError that names the file and the fault, with a line number where the
 * case asks for one.
 */
#include "game/localisation/LanguageFile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/localisation/LanguageFileError.h"

namespace {

using Tarvo::LanguageFile;
using Tarvo::LanguageFileError;
using Tarvo::LanguageTable;

TEST(LanguageFileTest, ElementsOfAnyNameGiveTheirKeyAndAllTheirText) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- outside the root -->\n"
        "<Strings>\n"
        "  <Text Key=\"title.level\">Level</Text>\n"
        "  <Item Key=\"Title.Level\">Niveau</Item>\n"
        "  <Text Key=\"spaced\">  two  words \n</Text>\n"
        "  <Text Key=\"nested\">a<b>b<c>c</c></b><!-- none -->d<![CDATA[<e>]]></Text>\n"
        "  <Text Key=\"entities\">&lt;&amp;&gt; &#x41;&#66; &quot;&apos;&#x1F600;</Text>\n"
        "  <Text Key=\"&lt;key&gt;\">decoded key</Text>\n"
        "  <Text Key=\"\">empty key</Text>\n"
        "  <Text Key=\"blank\"> </Text>\n"
        "  <Text Key=\"none\"/>\n"
        "</Strings>\n"
        "<!-- after -->";
    // Keys differing only in case stay separate. The nested text joins its pieces in document
    // order, ab, c, d and <e>, leaving out the comment but taking the CDATA literally. Whitespace
    // is kept, and &#x1F600; becomes four UTF-8 bytes.
    const LanguageTable expected = {
        {"title.level", "Level"},      {"Title.Level", "Niveau"},
        {"spaced", "  two  words \n"}, {"nested", "abcd<e>"},
        {"entities", "<&> AB \"'\xF0\x9F\x98\x80"}, {"<key>", "decoded key"},    {"", "empty key"},
        {"blank", " "},                {"none", ""},
    };
    EXPECT_EQ(LanguageFile::Read(xml, "Languages/English"), expected);
}

// Whitespace directly in the root is allowed, unlike the stray text among the broken files below.
TEST(LanguageFileTest, ARootWithoutChildrenGivesNoPairs) {
    for (const char* xml : {"<root/>", "<root>\n  \n</root>", "<?xml version=\"1.0\"?><r></r>"})
        EXPECT_TRUE(LanguageFile::Read(xml, "x").empty()) << xml;
}

TEST(LanguageFileTest, UnicodeTextsAndUtf16FilesReadAsUtf8) {
    const std::string arabic = "\xd8\xa7\xd9\x84\xd9\x85\xd8\xb3\xd8\xaa\xd9\x88\xd9\x89";
    // The three leading bytes are the UTF-8 byte-order mark; they must not count as text before
    // the root.
    EXPECT_EQ(LanguageFile::Read("\xEF\xBB\xBF<r><t Key=\"k\">" + arabic + "</t></r>", "x").at("k"),
              arabic);
    // "<r><t Key="k">é</t></r>" in UTF-16 LE with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    // Each unit is written low byte first: U+00E9 becomes E9 00 here and must come back as the
    // UTF-8 bytes C3 A9.
    for (char16_t c : std::u16string(u"<r><t Key=\"k\">\u00e9</t></r>")) {
        utf16 += char(c & 0xFF);
        utf16 += char(c >> 8);
    }
    EXPECT_EQ(LanguageFile::Read(utf16, "x").at("k"), "\xc3\xa9");
}

TEST(LanguageFileTest, BrokenFilesThrowNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::string xml;
        std::string says;  // part of the message after the file's name
    };
    const Case cases[] = {
        {"empty", "", "not well-formed"},
        {"only a comment", "<!-- nothing -->", "no root element"},
        {"unclosed element", "<r>\n<t Key=\"a\">x</t>\n<t Key=\"b\">", "line 3: not well-formed"},
        {"mismatched end", "<r><t Key=\"a\">x</u></r>", "not well-formed"},
        {"entity without its end", "<r><t Key=\"a\">&amp</t></r>", "known entity"},
        {"unknown entity", "<r><t Key=\"a\">&nbsp;</t></r>", "known entity"},
        {"reference to no character", "<r><t Key=\"a\">&#0;</t></r>", "known entity"},
        {"entity in an attribute", "<r><t Key=\"a&b\">x</t></r>", "known entity"},
        {"entity deep inside", "<r><t Key=\"a\"><b>&x;</b></t></r>", "known entity"},
        {"two roots", "<r/><s/>", "a second root element"},
        {"text after the root", "<r/>tail", "text outside the root"},
        {"repeated attribute", "<r><t Key=\"a\" Key=\"b\">x</t></r>", "attribute 'Key' given twice"},
        {"not UTF-8", "<r><t Key=\"a\">\xC3\x28</t></r>", "not UTF-8"},
        {"comment in the root", "<r>\n<!-- c -->\n<t Key=\"a\">x</t></r>", "line 2: the root holds a comment"},
        {"text in the root", "<r><t Key=\"a\">x</t>stray</r>", "the root holds text"},
        {"CDATA in the root", "<r><![CDATA[x]]></r>", "the root holds a CDATA section"},
        {"instruction in the root", "<r><?pi x?></r>", "the root holds a processing instruction"},
        {"no Key", "<r><t Key=\"a\">x</t><t key=\"b\">y</t></r>", "element <t> has no \"Key\""},
        {"key twice", "<r>\n<t Key=\"a\">x</t>\n<u Key=\"a\">y</u></r>",
         "line 3: key 'a' is given twice (first on line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)LanguageFile::Read(c.xml, "Languages/French");
            // Reached only when Read returns normally; without it a broken file that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const LanguageFileError& error) {
            const std::string message = error.what();
            // The prefix carries the name given to Read, so the message tells which file to mend.
            EXPECT_TRUE(message.starts_with("language file 'Languages/French'")) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// A reader that called itself once per level could run out of stack at 100000 levels. The single x
// must still come out as the text of the outer element.
TEST(LanguageFileTest, DeepNestingInsideAnElementIsRead) {
    std::string xml = "<r><t Key=\"deep\">";
    for (int i = 0; i < 100000; ++i) xml += "<a>";
    xml += "x";
    for (int i = 0; i < 100000; ++i) xml += "</a>";
    xml += "</t></r>";
    EXPECT_EQ(LanguageFile::Read(xml, "x").at("deep"), "x");
}

}  // namespace
