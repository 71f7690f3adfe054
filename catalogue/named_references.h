#pragma once

#include <cstddef>
#include <string_view>

namespace catalogue {

struct NamedMatch {
    std::size_t length = 0;  // units of the name, its ';' included; 0 when no name matches
    char32_t first = 0;      // the first code point the reference stands for
};

// The longest name of a named character reference that `text` begins with (the text after the
// '&'), as a browser matches it: "&notit;" reads as "&not" and "it;".
NamedMatch longestNamedReference(std::u16string_view text);

}  // namespace catalogue
