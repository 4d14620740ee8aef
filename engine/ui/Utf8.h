#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The characters of UTF-8 text. Malformed sequences, overlong forms, surrogates and values past
/// U+10FFFF each become one U+FFFD, so damaged text still shows where it went wrong.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
