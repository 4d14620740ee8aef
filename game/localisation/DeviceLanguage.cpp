/*
 * Maps a locale string to a SystemLanguage in two passes: first its leading subtag is sought among
 * the language codes, then the whole string among the enumeration's own names. Chinese alone needs
 * the later subtags too, to choose between its scripts. Both passes compare lowered text.
 */
#include "game/localisation/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"

namespace Tarvo {
namespace {

using enum SystemLanguage;

// ISO 639-1 codes, with the older or three-letter codes that devices still report.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 49> kCodes{{
    {"af", Afrikaans},  {"ar", Arabic},     {"eu", Basque},       {"be", Belarusian},
    {"bg", Bulgarian},  {"ca", Catalan},    {"zh", Chinese},      {"cs", Czech},
    {"da", Danish},     {"nl", Dutch},      {"en", English},      {"et", Estonian},
    {"fo", Faroese},    {"fi", Finnish},    {"fr", French},       {"de", German},
    {"el", Greek},      {"he", Hebrew},     {"iw", Hebrew},       {"hu", Hungarian},
    {"is", Icelandic},  {"id", Indonesian}, {"in", Indonesian},   {"it", Italian},
    {"ja", Japanese},   {"ko", Korean},     {"lv", Latvian},      {"lt", Lithuanian},
    {"nb", Norwegian},  {"nn", Norwegian},  {"no", Norwegian},    {"pl", Polish},
    {"pt", Portuguese}, {"ro", Romanian},   {"mo", Romanian},     {"ru", Russian},
    {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sh", SerboCroatian},
    {"sk", Slovak},     {"sl", Slovenian},  {"es", Spanish},      {"sv", Swedish},
    {"th", Thai},       {"tr", Turkish},    {"uk", Ukrainian},    {"vi", Vietnamese},
    {"cmn", Chinese},
}};

std::string Lower(std::string_view p_text) {
    std::string lower(p_text);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes where it is signed.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "zh_Hant_TW" → {"zh", "hant", "tw"}
std::vector<std::string> Subtags(std::string_view p_locale) {
    // Drops encoding and modifier: "de_AT.UTF-8@euro" becomes "de_AT".
    p_locale = p_locale.substr(0, p_locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t begin = 0;
    // The <= gives an empty string one empty part, so FromLocale can call front() on any input.
    while (begin <= p_locale.size()) {
        // find_first_of gives npos after the last separator; unclamped, end + 1 would wrap to 0
        // and the loop would start over.
        const size_t end = std::min(p_locale.find_first_of("_-", begin), p_locale.size());
        parts.push_back(Lower(p_locale.substr(begin, end - begin)));
        begin = end + 1;
    }
    return parts;
}

SystemLanguage ChineseOf(const std::vector<std::string>& p_subtags) {
    // The first known subtag decides, so a script outranks the region after it: "zh-Hans-HK" is
    // simplified although "hk" alone means traditional.
    for (size_t i = 1; i < p_subtags.size(); ++i) {
        const std::string& tag = p_subtags[i];
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return ChineseSimplified;
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return ChineseTraditional;
    }
    return Chinese;
}

}  // namespace

SystemLanguage DeviceLanguage::Current() {
    return FromLocale(Engine::Application::SystemLanguage());
}

SystemLanguage DeviceLanguage::FromLocale(std::string_view p_locale) {
    const std::vector<std::string> subtags = Subtags(p_locale);
    const std::string& code = subtags.front();
    for (const auto& [name, language] : kCodes)
        if (code == name) return language == Chinese ? ChineseOf(subtags) : language;
    constexpr auto& names = Engine::EnumNames<SystemLanguage>::names;
    // The index is cast straight to the enumeration, which needs the names listed in value order
    // from 0 without gaps.
    for (size_t i = 0; i < std::size(names); ++i)
        if (Lower(names[i]) == Lower(p_locale)) return static_cast<SystemLanguage>(i);
    return Unknown;
}

}  // namespace Tarvo
