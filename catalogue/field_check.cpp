#include "field_check.h"

#include <optional>
#include <variant>

namespace catalogue {

namespace {

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// The code point that starts at `at`; a broken sequence counts as U+FFFD.
char32_t codePointAt(std::string_view s, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    if (at + length > s.size()) {
        return U'\uFFFD';
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    return cp;
}

char32_t codePointAt(std::u16string_view s, std::size_t at)
{
    const char16_t unit = s[at];
    if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < s.size() && s[at + 1] >= 0xDC00 && s[at + 1] < 0xE000) {
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(s[at + 1]) - 0xDC00);
    }
    return unit;
}

template <class C> bool isLineBreak(C c)
{
    return c == C('\n') || c == C('\r');
}

template <class C> C lowerAscii(C c)
{
    return c >= C('A') && c <= C('Z') ? static_cast<C>(c - C('A') + C('a')) : c;
}

template <class C> bool startsScriptEnd(std::basic_string_view<C> s, std::size_t at)
{
    constexpr std::string_view kEnd = "</script";
    if (s.size() - at < kEnd.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kEnd.size(); ++i) {
        if (lowerAscii(s[at + i]) != static_cast<C>(kEnd[i])) {
            return false;
        }
    }
    return true;
}

// First places of each character that matters, read two ways: as HTML reads an attribute
// (every quote counts) and as a script reads a string (a backslash takes the next character
// with it, a line break after it included).
struct Places {
    std::size_t doubleQuote = kNowhere;
    std::size_t singleQuote = kNowhere;
    std::size_t scriptEnd = kNowhere;
    std::size_t scriptDoubleQuote = kNowhere;
    std::size_t scriptSingleQuote = kNowhere;
    std::size_t scriptLineBreak = kNowhere;
    std::size_t trailingBackslash = kNowhere;

    bool allFound() const
    {
        return doubleQuote != kNowhere && singleQuote != kNowhere && scriptEnd != kNowhere &&
               scriptDoubleQuote != kNowhere && scriptSingleQuote != kNowhere && scriptLineBreak != kNowhere;
    }
};

// The characters the scan stops at; everything else, most of any text, is passed over.
constexpr bool stopsTheScan(char32_t c)
{
    return c == '"' || c == '\'' || c == '<' || c == '\\' || c == '\r' || c == '\n';
}

template <class C> Places placesIn(std::basic_string_view<C> s)
{
    Places p;
    // A backslash at the end escapes what follows the text, unless it is itself escaped: an
    // odd run of them.
    std::size_t run = 0;
    while (run < s.size() && s[s.size() - 1 - run] == C('\\')) {
        ++run;
    }
    if (run % 2 == 1) {
        p.trailingBackslash = s.size() - 1;
    }
    const auto seen = [&](std::size_t i) {
        const C c = s[i];
        if (c == C('"') && p.doubleQuote == kNowhere) {
            p.doubleQuote = i;
        } else if (c == C('\'') && p.singleQuote == kNowhere) {
            p.singleQuote = i;
        } else if (c == C('<') && p.scriptEnd == kNowhere && startsScriptEnd(s, i)) {
            p.scriptEnd = i;
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const C c = s[i];
        if (static_cast<char32_t>(c) >= 0x80 || !stopsTheScan(static_cast<char32_t>(c))) {
            continue;
        }
        seen(i);
        if (c == C('\\')) {
            if (i + 1 < s.size()) {
                ++i;
                seen(i);
                // A CR LF after a backslash continues the string as one break.
                if (s[i] == C('\r') && i + 1 < s.size() && s[i + 1] == C('\n')) {
                    ++i;
                }
            }
        } else if (c == C('"') && p.scriptDoubleQuote == kNowhere) {
            p.scriptDoubleQuote = i;
        } else if (c == C('\'') && p.scriptSingleQuote == kNowhere) {
            p.scriptSingleQuote = i;
        } else if (isLineBreak(c) && p.scriptLineBreak == kNowhere) {
            p.scriptLineBreak = i;
        }
        if (p.allFound()) {
            break;
        }
    }
    return p;
}

template <class C> bool isBlank(C c)
{
    return c == C(' ') || c == C('\t');
}

// Digits with at most one decimal point among them, blanks around them allowed: what a page
// reads as a number wherever these templates put one.
template <class C> std::optional<Finding> numberTrouble(std::basic_string_view<C> s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(s[end - 1])) {
        --end;
    }
    if (begin == end) {
        return Finding{Landing::Number, Trouble::NoNumber, 0, 0};
    }
    bool point = false;
    bool digit = false;
    for (std::size_t i = begin; i < end; ++i) {
        const C c = s[i];
        if (c >= C('0') && c <= C('9')) {
            digit = true;
        } else if (c == C('.') && !point) {
            point = true;
        } else {
            return Finding{Landing::Number, Trouble::NotANumber, i, codePointAt(s, i)};
        }
    }
    if (!digit) {
        return Finding{Landing::Number, Trouble::NotANumber, begin, codePointAt(s, begin)};
    }
    return std::nullopt;
}

template <class C> std::vector<Finding> check(std::basic_string_view<C> s, Landing lands)
{
    std::vector<Finding> out;
    if (lands == Landing::None) {
        return out;
    }
    const Places p = placesIn(s);
    const auto add = [&](Landing where, Trouble what, std::size_t at) {
        if (at != kNowhere) {
            out.push_back({where, what, at, codePointAt(s, at)});
        }
    };
    if (has(lands, Landing::ScriptString)) {
        add(Landing::ScriptString, Trouble::DoubleQuote, p.scriptDoubleQuote);
        add(Landing::ScriptString, Trouble::LineBreak, p.scriptLineBreak);
        add(Landing::ScriptString, Trouble::TrailingBackslash, p.trailingBackslash);
        add(Landing::ScriptString, Trouble::ScriptEnd, p.scriptEnd);
    }
    if (has(lands, Landing::ScriptStringInAttribute)) {
        // HTML closes the attribute before the script sees a backslash.
        add(Landing::ScriptStringInAttribute, Trouble::DoubleQuote, p.doubleQuote);
        add(Landing::ScriptStringInAttribute, Trouble::SingleQuote, p.scriptSingleQuote);
        add(Landing::ScriptStringInAttribute, Trouble::LineBreak, p.scriptLineBreak);
        add(Landing::ScriptStringInAttribute, Trouble::TrailingBackslash, p.trailingBackslash);
    }
    if (has(lands, Landing::Attribute)) {
        add(Landing::Attribute, Trouble::DoubleQuote, p.doubleQuote);
    }
    if (has(lands, Landing::SingleQuotedAttribute)) {
        add(Landing::SingleQuotedAttribute, Trouble::SingleQuote, p.singleQuote);
    }
    if (has(lands, Landing::Number)) {
        if (const auto trouble = numberTrouble(s)) {
            out.push_back(*trouble);
        }
    }
    return out;
}

}  // namespace

std::vector<Finding> checkText(std::string_view utf8, Landing lands)
{
    return check(utf8, lands);
}

std::vector<Finding> checkText(std::u16string_view utf16, Landing lands)
{
    return check(utf16, lands);
}

Landing fieldLanding(const SnippetTemplate& snippet, int field)
{
    Landing out = Landing::None;
    for (const Piece& piece : snippet.composition) {
        if (const auto* text = std::get_if<FieldText>(&piece); text != nullptr && text->field == field) {
            out = out | text->lands;
        }
    }
    return out;
}

Landing entryLanding(const SnippetTemplate& snippet)
{
    Landing out = Landing::None;
    for (const Piece& piece : snippet.composition) {
        if (const auto* list = std::get_if<ArrayLiteral>(&piece)) {
            out = out | list->lands;
        }
    }
    return out;
}

}  // namespace catalogue
