#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace catalogue {

// What a stretch of a snippet is, as a browser reads it: the HTML, and the script inside
// <SCRIPT> elements, in on... attributes and in javascript: addresses.
enum class SpanKind : std::uint8_t {
    Text,            // running text, and the content of <style>, <title>, <textarea> and the like
    TagPunctuation,  // < > </ /> = and the blanks between a tag's parts
    TagName,
    AttributeName,
    AttributeValue,  // with its quotes; of an address, its "javascript:" too
    Entity,          // &amp; &#34; &#x22; and, in a javascript: address, %22
    HtmlComment,     // <!-- -->, and what a browser takes for one: <!x>, <?x>, </ x>
    Doctype,
    ScriptPlain,  // names, operators, brackets, blanks
    ScriptKeyword,
    ScriptString,  // "..." '...' `...`, quotes included
    ScriptNumber,
    ScriptRegex,    // /.../flags
    ScriptComment,  // // and /* */, and the <!-- and --> lines that hide a script from old browsers
};

// Positions and lengths count UTF-16 code units, as the window holds its texts.
struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
    SpanKind kind = SpanKind::Text;

    friend bool operator==(const Span&, const Span&) = default;
};

// Where the lexer stands between two units: which state of the HTML tokenizer, which element's
// content, what the attribute being read holds, and the script's own state. The state at 0 is
// LexState{}. The state at a position depends on the text before it and on at most
// kLexLookahead units after it (a browser decides "</script>", "&amp;" or "instanceof" only
// once it has read them whole): states saved for a text stay right for an edited one wherever
// the edit begins at least that far past them.
class LexState {
public:
    friend bool operator==(const LexState&, const LexState&) = default;

private:
    friend class SnippetLexer;

    std::uint8_t html_ = 0;     // the tokenizer's state
    std::uint8_t count_ = 0;    // units left of a part decided at its start, or letters matched
    std::uint8_t back_ = 0;     // the state a character reference returns to
    std::uint8_t element_ = 0;  // the element whose content this is, or that the tag names
    std::uint8_t tag_ = 0;      // an end tag, and what the current attribute holds
    std::uint8_t value_ = 0;    // what the attribute value being read is: plain, script, address
    std::uint8_t scheme_ = 0;   // letters of "javascript:" matched at an address's start
    std::uint8_t js_ = 0;       // the script tokenizer's state
    std::uint8_t jsPart_ = 0;   // within it: quote, escape, character class, ...
    std::uint8_t jsLeft_ = 0;   // units left of a keyword or comment opener
    std::uint8_t jsFlags_ = 0;  // a regular expression may start here, at a line's start, after + or -
};

// How far past a unit the lexer may read to decide it: the longest named character reference
// and the character after it, with room to spare.
inline constexpr std::size_t kLexLookahead = 40;

// Lexes text[from, to) from `state`, the state at `from`, and returns the state at `to`. The spans
// appended cover [from, to) in order, each of at least one unit, adjacent ones of one kind
// joined. `text` is the whole text: what stands up to kLexLookahead units past `to` may decide
// the kind of the last units before it.
LexState lexRange(std::u16string_view text, std::size_t from, std::size_t to, LexState state, std::vector<Span>& spans);

// The same without spans, for the state alone.
LexState stateAfter(std::u16string_view text, std::size_t from, std::size_t to, LexState state);

// The spans of the whole text.
std::vector<Span> lexAll(std::u16string_view text);

}  // namespace catalogue
