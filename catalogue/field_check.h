#pragma once

#include "snippet_template.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace catalogue {

// What a character of the user's text does to the snippet where it lands.
enum class Trouble {
    DoubleQuote,        // ends a "..." string or attribute
    SingleQuote,        // ends a '...' string or attribute
    LineBreak,          // a script string may not run over a line
    TrailingBackslash,  // escapes the quote that closes the string
    ScriptEnd,          // "</script" in any case ends the script block
    NoNumber,           // nothing but blanks where a number belongs
    NotANumber,         // a character that no number holds
};

// One trouble in one landing, at its first place in the text. `at` counts code units of the
// text as given (bytes of UTF-8, or UTF-16 units); `character` is the code point there (for
// a line break the CR or LF, for ScriptEnd the '<', for NoNumber 0).
struct Finding {
    Landing where = Landing::None;
    Trouble what = Trouble::DoubleQuote;
    std::size_t at = 0;
    char32_t character = 0;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// The troubles of a text that lands where `lands` says, each landing on its own, in the order
// of the Landing bits and within one landing in the order of Trouble. Each trouble is given
// once a landing, at its first place. Nothing is found in running text: markup typed there is
// markup, which is what the user wants there. The text is never changed.
std::vector<Finding> checkText(std::string_view utf8, Landing lands);
std::vector<Finding> checkText(std::u16string_view utf16, Landing lands);

// Where a field's text lands: the union over every piece of the composition that reads it.
Landing fieldLanding(const SnippetTemplate& snippet, int field);

// Where the text of a list template's entry field lands once it is added.
Landing entryLanding(const SnippetTemplate& snippet);

}  // namespace catalogue
