#pragma once

#include <string_view>

#include "game/localisation/LanguageTable.h"

namespace Tarvo {

/// The XML form of one language's texts:
///
///     <Texts>
///       <Text Key="title.level">Level</Text>
///     </Texts>
///
/// The root and its children may have any names. Every child of the root is an element with a
/// "Key" attribute; its text is all character data inside it, at any depth, entities decoded and
/// nothing trimmed. A key occurs once. Declarations and comments may stand outside the root.
class LanguageFile {
public:
    LanguageFile() = delete;

    /// The pairs of a file's bytes (UTF-8, or UTF-16 with a byte-order mark), in any order. Throws
    /// `LanguageFileError` naming `p_label` when the bytes are not well-formed XML or break the
    /// rules above.
    static LanguageTable Read(std::string_view p_bytes, std::string_view p_label);
};

}  // namespace Tarvo
