#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The catalogue's texts are UTF-8; the window holds them, and the lexer reads them, in UTF-16.
namespace catalogue {

// The UTF-16 code units of valid UTF-8.
std::size_t utf16Length(std::string_view utf8);

// The text in UTF-16. A byte that begins no valid character stands for U+FFFD.
std::u16string toUtf16(std::string_view utf8);

}  // namespace catalogue
