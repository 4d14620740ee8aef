/*
 * Parses one language file into a table, or throws LanguageFileError at the first breach of the
 * format, so no partial table is returned. Read checks the encoding, lets pugixml build the tree,
 * finds the single root, checks entities and attributes under it, and only then collects the
 * pairs. The parser is set to leave entities raw, so text outside CDATA has to go through Decoded
 * before use.
 */
#include "game/localisation/LanguageFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/core/Utf8.h"
#include "game/localisation/LanguageFileError.h"

namespace Tarvo {
namespace {

// Comments, processing instructions and text outside the root are kept as nodes so that they
// can be checked; whitespace between elements is kept so that no text inside an element is
// trimmed. Entities are decoded here, not by the parser, which lets unknown ones through.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_comments | pugi::parse_pi |
    pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata | pugi::parse_fragment;

// Zero is outside the ranges, which lets Referenced return 0 for failure; surrogates, 0xFFFE and
// 0xFFFF are outside too.
bool IsXmlCharacter(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference between '&' and ';' stands for; 0 when it stands for none.
char32_t Referenced(std::string_view p_name) {
    if (p_name == "lt") return U'<';
    if (p_name == "gt") return U'>';
    if (p_name == "amp") return U'&';
    if (p_name == "quot") return U'"';
    if (p_name == "apos") return U'\'';
    if (p_name.size() < 2 || p_name[0] != '#') return 0;
    // "#x41" gives the digits "41" and 4 * 16 + 1 = 65, the letter A. Only a small x marks
    // hexadecimal; after a capital one the X itself fails as a digit.
    const bool hex = p_name[1] == 'x';
    const std::string_view digits = p_name.substr(hex ? 2 : 1);
    // Eight digits fit 32 bits in either base, at most 0xFFFFFFFF or 99999999, so the sum below
    // cannot wrap around to a valid character.
    if (digits.empty() || digits.size() > 8) return 0;
    uint32_t value = 0;
    for (char d : digits) {
        int digit = -1;
        if (d >= '0' && d <= '9') digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + uint32_t(digit);
    }
    return IsXmlCharacter(value) ? char32_t(value) : 0;
}

// Holds only views, so the bytes and the label have to outlive the reader.
class Reader {
public:
    Reader(std::string_view p_bytes, std::string_view p_label)
        : _bytes(p_bytes), _label(p_label) {}

    LanguageTable Read() {
        pugi::xml_document document;
        const bool utf16 = _bytes.starts_with("\xFF\xFE") || _bytes.starts_with("\xFE\xFF");
        if (!utf16) {
            // pugixml does not validate UTF-8 itself, so bad bytes would otherwise reach the
            // table.
            try {
                (void)Engine::Utf8::Decode(_bytes);
            } catch (const Engine::Utf8::Error& error) {
                Fail(LineAt(error.Offset()), "the text is not UTF-8");
            }
        }
        const pugi::xml_parse_result parsed =
            document.load_buffer(_bytes.data(), _bytes.size(), kParseOptions,
                                 utf16 ? pugi::encoding_auto : pugi::encoding_utf8);
        if (!parsed)
            Fail(utf16 ? 0 : LineAt(size_t(std::max<ptrdiff_t>(parsed.offset, 0))),
                 std::string("not well-formed XML: ") + parsed.description());
        const pugi::xml_node root = Root(document);
        // Entity errors and repeated attributes anywhere under the root are thus reported before a
        // missing or repeated key.
        CheckNodes(root);
        return Pairs(root);
    }

private:
    [[noreturn]] void Fail(size_t p_line, const std::string& p_what) const {
        std::string message = "language file '" + std::string(_label) + "'";
        if (p_line > 0) message += " line " + std::to_string(p_line);
        throw LanguageFileError(message + ": " + p_what);
    }

    // Line numbers only for UTF-8 input: the parser's offsets count converted characters
    // otherwise.
    size_t LineAt(size_t p_offset) const {
        if (_bytes.starts_with("\xFF\xFE") || _bytes.starts_with("\xFE\xFF")) return 0;
        p_offset = std::min(p_offset, _bytes.size());
        return size_t(std::count(_bytes.begin(), _bytes.begin() + ptrdiff_t(p_offset), '\n')) + 1;
    }
    size_t LineOf(const pugi::xml_node& p_node) const {
        // offset_debug is negative when there is no position. For a text node it points at the
        // start of the text, so a bad entity further down is reported on the line where its text
        // begins.
        return LineAt(size_t(std::max<ptrdiff_t>(p_node.offset_debug(), 0)));
    }

    static bool IsBlank(const pugi::xml_node& p_node) {
        // CDATA is never blank, even when it holds only spaces, and neither is an undecoded
        // "&#32;".
        if (p_node.type() != pugi::node_pcdata) return false;
        const std::string_view text = p_node.value();
        return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }

    static const char* KindOf(const pugi::xml_node& p_node) {
        switch (p_node.type()) {
            case pugi::node_comment: return "a comment";
            case pugi::node_pcdata: return "text";
            case pugi::node_cdata: return "a CDATA section";
            case pugi::node_pi: return "a processing instruction";
            default: return "a node that is not an element";
        }
    }

    // The one element of the document; text or a second element beside it is not XML.
    pugi::xml_node Root(const pugi::xml_document& p_document) const {
        pugi::xml_node root;
        for (pugi::xml_node node : p_document.children()) {
            // parse_fragment makes pugixml accept a document without a root or with text beside
            // it, so both are refused here. Comments and declarations match neither test and are
            // passed over.
            if (node.type() == pugi::node_element) {
                if (root) Fail(LineOf(node), "not well-formed XML: a second root element");
                root = node;
            } else if ((node.type() == pugi::node_pcdata && !IsBlank(node)) ||
                       node.type() == pugi::node_cdata) {
                Fail(LineOf(node), "not well-formed XML: text outside the root element");
            }
        }
        if (!root) Fail(0, "not well-formed XML: no root element");
        return root;
    }

    // What the parser lets through and XML does not: a repeated attribute, an unknown or
    // broken entity reference.
    void CheckNodes(const pugi::xml_node& p_root) const {
        for (pugi::xml_node node = p_root; node; node = Next(node, p_root)) {
            // The result is dropped; the call is made for the error it throws. CDATA is left out
            // since an ampersand is plain text there.
            if (node.type() == pugi::node_pcdata) (void)Decoded(node.value(), node);
            std::unordered_set<std::string_view> names;
            for (pugi::xml_attribute attribute : node.attributes()) {
                if (!names.insert(attribute.name()).second)
                    Fail(LineOf(node), "not well-formed XML: attribute '" +
                                           std::string(attribute.name()) + "' given twice");
                (void)Decoded(attribute.value(), node);
            }
        }
    }

    std::string Decoded(std::string_view p_raw, const pugi::xml_node& p_node) const {
        std::string text;
        text.reserve(p_raw.size());
        size_t at = 0;
        // One pass over the raw text, so decoded characters are not read again: "&amp;lt;" gives
        // "&lt;", as the search resumes after the first semicolon.
        while (at < p_raw.size()) {
            const size_t amp = p_raw.find('&', at);
            text.append(p_raw.substr(at, amp - at));
            if (amp == std::string_view::npos) break;
            const size_t semicolon = p_raw.find(';', amp);
            // Without a semicolon the name is empty, for which Referenced returns 0, so the code
            // below fails before using the missing position.
            const std::string_view name = semicolon == std::string_view::npos
                                              ? std::string_view()
                                              : p_raw.substr(amp + 1, semicolon - amp - 1);
            const char32_t c = Referenced(name);
            if (c == 0)
                Fail(LineOf(p_node), "not well-formed XML: '&' starts no known entity or "
                                     "character reference");
            Engine::Utf8::Append(text, c);
            at = semicolon + 1;
        }
        return text;
    }

    // Depth-first order without recursion, so deep nesting cannot exhaust the stack.
    static pugi::xml_node Next(const pugi::xml_node& p_node, const pugi::xml_node& p_top) {
        if (pugi::xml_node child = p_node.first_child()) return child;
        // Climbs until a node on the way up has a next sibling. Stopping at p_top keeps the walk
        // inside its subtree: for an element holding x, then b around y, then z, the order is x,
        // b, y, z and then an empty node.
        for (pugi::xml_node node = p_node; node && node != p_top; node = node.parent())
            if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        return {};
    }

    // Nested elements add their text in document order, comments add nothing, and CDATA is taken
    // as it stands because entities have no meaning there. An empty element gives an empty string.
    std::string TextOf(const pugi::xml_node& p_element) const {
        std::string text;
        for (pugi::xml_node node = p_element.first_child(); node; node = Next(node, p_element)) {
            if (node.type() == pugi::node_pcdata) text += Decoded(node.value(), node);
            if (node.type() == pugi::node_cdata) text += node.value();
        }
        return text;
    }

    LanguageTable Pairs(const pugi::xml_node& p_root) const {
        LanguageTable table;
        std::map<std::string, size_t, std::less<>> lines;
        for (pugi::xml_node child : p_root.children()) {
            // Indentation arrives as text nodes because of parse_ws_pcdata.
            if (IsBlank(child)) continue;
            if (child.type() != pugi::node_element)
                Fail(LineOf(child), std::string("the root holds ") + KindOf(child) +
                                        "; only elements with a \"Key\" may stand there");
            const pugi::xml_attribute key = child.attribute("Key");
            if (!key)
                Fail(LineOf(child),
                     "element <" + std::string(child.name()) + "> has no \"Key\" attribute");
            // Decoded before the comparison, so "a&amp;b" and "a&#38;b" count as the same key.
            const std::string name = Decoded(key.value(), child);
            // emplace leaves an existing entry alone, so on a repeat the iterator refers to the
            // first occurrence.
            const auto [line, fresh] = lines.emplace(name, LineOf(child));
            if (!fresh)
                Fail(LineOf(child), "key '" + name + "' is given twice (first on line " +
                                        std::to_string(line->second) + ")");
            table.emplace(name, TextOf(child));
        }
        return table;
    }

    std::string_view _bytes;
    std::string_view _label;
};

}  // namespace

LanguageTable LanguageFile::Read(std::string_view p_bytes, std::string_view p_label) {
    return Reader(p_bytes, p_label).Read();
}

}  // namespace Tarvo
