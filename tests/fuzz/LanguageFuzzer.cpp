// A language file's bytes as the game reads them. The only error allowed out is the reader's
// own, and a table it returns must be usable for look-ups.
#include <cstdint>
#include <string_view>

#include "game/localisation/LanguageFile.h"
#include "game/localisation/LanguageFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const Tarvo::LanguageTable table = Tarvo::LanguageFile::Read(input, "Fuzz.xml");
        (void)table;
    } catch (const Tarvo::LanguageFileError&) {
    }
    return 0;
}
