// The HTML tokenizer's states as the HTML standard gives them, with a script tokenizer beside
// them for script content, attributes and addresses. Nothing here builds a tree: what the tree
// builder decides for the tokenizer is only which elements' content is raw text (<script>,
// <style>, <title>, ...), which follows from the tag's name alone outside SVG and MathML.
// Every <script> element's content is read as script, whatever its type or language says.
//
// A part that a browser decides only once it has read it whole ("</script>", "&notin;", a
// keyword) is decided at its first unit by looking ahead, at most kLexLookahead units, and
// then carried through the state unit by unit, so that lexing may stop and resume anywhere.
//
// The script tokenizer is sufficient for colouring, not for running: a '/' starts a regular
// expression where the token before it is no operand (not after a name, a number, a string,
// ')', ']', ++ or --, nor after this, super, null, true and false), so "if (x) /y/.test(s)" and
// "{} / 2" come out wrong; a template literal runs to its closing backquote, ${...} in it taken
// for text.
#include "snippet_lexer.h"

#include "named_references.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace catalogue {

namespace {

// The tokenizer's states. The script data states keep only what decides where the script ends.
enum Html : std::uint8_t {
    Data,
    RcData,
    RawText,
    PlainText,
    Script,
    ScriptLessThan,
    ScriptEscapeStart,
    ScriptEscapeStartDash,
    ScriptEscaped,
    ScriptEscapedDash,
    ScriptEscapedDashDash,
    ScriptEscapedLessThan,
    ScriptDoubleEscapeStart,
    ScriptDoubleEscaped,
    ScriptDoubleEscapedDash,
    ScriptDoubleEscapedDashDash,
    ScriptDoubleEscapedLessThan,
    ScriptDoubleEscapeEnd,
    EndTagSlash,
    EmptyEndTag,
    TagName,
    BeforeAttributeName,
    AttributeName,
    AfterAttributeName,
    BeforeAttributeValue,
    AttributeValueDouble,
    AttributeValueSingle,
    AttributeValueUnquoted,
    AfterAttributeValueQuoted,
    SelfClosingStartTag,
    BogusComment,
    CommentOpen,
    CommentStart,
    CommentStartDash,
    Comment,
    CommentEndDash,
    CommentEnd,
    CommentEndBang,
    Doctype,
    NamedReference,
    DecimalReferenceStart,
    HexReferenceStart,
    DecimalReference,
    HexReference,
    PercentEscape,
};

// Elements whose content the tokenizer reads as raw text, each up to its own end tag.
enum Element : std::uint8_t {
    NoElement,
    ScriptElement,
    Style,
    Xmp,
    Iframe,
    Noembed,
    Noframes,
    Noscript,  // raw text where scripts run, as in every browser
    Textarea,
    Title,
    Plaintext,
};
constexpr std::array<std::u16string_view, 11> kElementNames = {
    u"",         u"script",   u"style",    u"xmp",   u"iframe",    u"noembed",
    u"noframes", u"noscript", u"textarea", u"title", u"plaintext",
};
constexpr std::size_t kLongestElementName = 9;

// LexState::tag_
constexpr std::uint8_t kEndTag = 1;
constexpr std::uint8_t kScriptAttribute = 2;   // on...: its value is a script
constexpr std::uint8_t kAddressAttribute = 4;  // href, src, action, formaction: its value may be javascript:

// LexState::value_
enum Value : std::uint8_t {
    PlainValue,
    ScriptValue,
    AddressValue,   // an address whose scheme is still being read
    AddressScript,  // after "javascript:"
};
constexpr std::u16string_view kJavascriptScheme = u"javascript:";

enum Js : std::uint8_t {
    Code,
    Identifier,
    Keyword,
    Number,
    String,
    LineComment,
    BlockComment,
    Regex,
    RegexFlags,
};

// LexState::jsPart_, by state
constexpr std::uint8_t kQuoteMask = 3;  // String: which quote, an index into kQuotes
constexpr std::uint8_t kEscape = 4;
constexpr std::uint8_t kEscapedCr = 8;  // a backslash and CR: an LF after them goes with them
constexpr std::array<char16_t, 3> kQuotes = {u'"', u'\'', u'`'};
constexpr std::uint8_t kStar = 1;         // BlockComment: after a '*'
constexpr std::uint8_t kLineBroken = 2;   // BlockComment: a line breaks in it
constexpr std::uint8_t kInClass = 1;      // Regex: inside [...]
constexpr std::uint8_t kRegexEscape = 2;  // Regex: after a backslash
constexpr std::uint8_t kDot = 1;          // Number
constexpr std::uint8_t kExponent = 2;
constexpr std::uint8_t kSign = 4;   // right after the e of an exponent
constexpr std::uint8_t kRadix = 8;  // 0x, 0o, 0b

// LexState::jsFlags_
constexpr std::uint8_t kRegexOk = 1;
constexpr std::uint8_t kLineStart = 2;  // only blanks and comments since the line began: --> starts a comment
constexpr std::uint8_t kAfterPlus = 4;
constexpr std::uint8_t kAfterMinus = 8;

// The reserved words, and let and static, sorted; after the names marked a '/' divides.
struct KeywordEntry {
    std::u16string_view name;
    bool valueLike;
};
constexpr KeywordEntry kKeywords[] = {
    {u"await", false},  {u"break", false},    {u"case", false},       {u"catch", false},    {u"class", false},
    {u"const", false},  {u"continue", false}, {u"debugger", false},   {u"default", false},  {u"delete", false},
    {u"do", false},     {u"else", false},     {u"enum", false},       {u"export", false},   {u"extends", false},
    {u"false", true},   {u"finally", false},  {u"for", false},        {u"function", false}, {u"if", false},
    {u"import", false}, {u"in", false},       {u"instanceof", false}, {u"let", false},      {u"new", false},
    {u"null", true},    {u"return", false},   {u"static", false},     {u"super", true},     {u"switch", false},
    {u"this", true},    {u"throw", false},    {u"true", true},        {u"try", false},      {u"typeof", false},
    {u"var", false},    {u"void", false},     {u"while", false},      {u"with", false},     {u"yield", false},
};
constexpr std::size_t kLongestKeyword = 10;

constexpr char32_t kEnd = 0xFFFFFFFF;  // past the text's end
constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isAsciiAlpha(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
constexpr bool isDigit(char32_t c)
{
    return c >= u'0' && c <= u'9';
}
constexpr bool isAsciiAlphanumeric(char32_t c)
{
    return isAsciiAlpha(c) || isDigit(c);
}
constexpr bool isHexDigit(char32_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
constexpr unsigned hexValue(char32_t c)
{
    return isDigit(c) ? c - u'0' : (c | 0x20) - u'a' + 10;
}
constexpr char32_t lowerAscii(char32_t c)
{
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}
// HTML's blanks; a CR counts as the LF that a browser makes of it.
constexpr bool isHtmlSpace(char32_t c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\f' || c == u'\r';
}
constexpr bool ends(char32_t c)  // a tag name or an end tag's name
{
    return isHtmlSpace(c) || c == u'/' || c == u'>';
}
constexpr bool isJsLineBreak(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}
constexpr bool isJsSpace(char32_t c)
{
    return c == u' ' || c == u'\t' || c == 0x0B || c == u'\f' || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}
// Any other character beyond ASCII is taken for a letter: a script that uses one otherwise fails
// to run, which no colour can show better.
constexpr bool isIdentifierStart(char32_t c)
{
    return isAsciiAlpha(c) || c == u'$' || c == u'_' || (c >= 0x80 && c != kEnd && !isJsSpace(c) && !isJsLineBreak(c));
}
constexpr bool isIdentifierPart(char32_t c)
{
    return isIdentifierStart(c) || isDigit(c);
}

struct Reference {
    enum Type { None, Named, Decimal, Hex } type = None;
    std::size_t length = 0;  // of a named one, '&' included
    char32_t character = 0;  // what the script or the address reads
};

}  // namespace

class SnippetLexer {
public:
    SnippetLexer(std::u16string_view text, LexState state) : text_(text), s_(state) {}

    SpanKind step(std::size_t i);
    // How many units from i on, up to `end`, the lexer reads as `kind` without changing its state:
    // the bulk of a long string, name, comment or text, read with no step for each unit.
    std::size_t steadyRun(std::size_t i, std::size_t end, SpanKind* kind) const;
    LexState state() const { return s_; }

private:
    char32_t at(std::size_t i) const { return i < text_.size() ? text_[i] : kEnd; }
    bool followsIgnoringCase(std::size_t i, std::u16string_view lower) const;

    void toData() { s_ = LexState{}; }
    SpanKind tagOpen(std::size_t i);
    std::optional<SpanKind> tagBreak(char16_t c, std::uint8_t afterBlank);
    bool endTagFollows(std::size_t i) const;
    SpanKind endTagOpen();
    SpanKind emitTag();
    std::uint8_t elementNamed(std::size_t i) const;
    SpanKind startAttribute(std::size_t i);
    std::uint8_t attributeHolds(std::size_t i) const;
    void startValue();
    void endValue();
    SpanKind valueUnit(char16_t c, std::size_t i);
    void readScheme(char32_t c);
    SpanKind reference(std::size_t i, std::uint8_t back);
    Reference referenceAt(std::size_t i, bool inAttribute) const;
    char32_t numericValue(std::size_t i, unsigned base) const;
    SpanKind scriptData(char16_t c, std::size_t i);

    // A script begins at a line's start: browsers take a "-->" there for a comment too.
    void jsFresh()
    {
        s_.js_ = Code;
        s_.jsPart_ = 0;
        s_.jsLeft_ = 0;
        s_.jsFlags_ = kRegexOk | kLineStart;
    }
    void jsClear()
    {
        s_.js_ = Code;
        s_.jsPart_ = 0;
        s_.jsLeft_ = 0;
        s_.jsFlags_ = 0;
    }
    // `raw` when c is the text's own unit at i, so that the script may look ahead; a character
    // that a reference stands for is read without.
    SpanKind js(char32_t c, std::size_t i, bool raw);
    SpanKind jsCode(char32_t c, std::size_t i, bool raw);
    bool numberGoesOn(char32_t c);
    std::size_t keywordAt(std::size_t i, bool* valueLike) const;

    std::u16string_view text_;
    LexState s_;
};

bool SnippetLexer::followsIgnoringCase(std::size_t i, std::u16string_view lower) const
{
    for (std::size_t k = 0; k < lower.size(); ++k) {
        if (lowerAscii(at(i + k)) != lower[k]) {
            return false;
        }
    }
    return true;
}

SpanKind SnippetLexer::step(std::size_t i)
{
    const char16_t c = text_[i];
    for (;;) {  // a state that leaves c to another one hands it on ("reconsume")
        switch (s_.html_) {
        case Data:
            if (c == u'<') {
                return tagOpen(i);
            }
            if (c == u'&') {
                return reference(i, Data);
            }
            return SpanKind::Text;
        case RcData:
            if (c == u'<' && endTagFollows(i)) {
                return endTagOpen();
            }
            if (c == u'&') {
                return reference(i, RcData);
            }
            return SpanKind::Text;
        case RawText:
            if (c == u'<' && endTagFollows(i)) {
                return endTagOpen();
            }
            return SpanKind::Text;
        case PlainText:
            return SpanKind::Text;
        case Script:
        case ScriptLessThan:
        case ScriptEscapeStart:
        case ScriptEscapeStartDash:
        case ScriptEscaped:
        case ScriptEscapedDash:
        case ScriptEscapedDashDash:
        case ScriptEscapedLessThan:
        case ScriptDoubleEscapeStart:
        case ScriptDoubleEscaped:
        case ScriptDoubleEscapedDash:
        case ScriptDoubleEscapedDashDash:
        case ScriptDoubleEscapedLessThan:
        case ScriptDoubleEscapeEnd:
            return scriptData(c, i);
        case EndTagSlash:
            s_.html_ = TagName;
            return SpanKind::TagPunctuation;
        case EmptyEndTag:  // "</>", which a browser drops
            if (--s_.count_ == 0) {
                toData();
            }
            return SpanKind::TagPunctuation;
        case TagName:
            if (const auto kind = tagBreak(c, BeforeAttributeName)) {
                return *kind;
            }
            return SpanKind::TagName;
        case BeforeAttributeName:
            if (const auto kind = tagBreak(c, BeforeAttributeName)) {
                return *kind;
            }
            return startAttribute(i);  // a '=' here begins the name
        case AttributeName:
        case AfterAttributeName:
            if (const auto kind = tagBreak(c, AfterAttributeName)) {
                return *kind;
            }
            if (c == u'=') {
                s_.html_ = BeforeAttributeValue;
                return SpanKind::TagPunctuation;
            }
            // In a name, quotes and '<' too; after one, the next attribute's name.
            return s_.html_ == AttributeName ? SpanKind::AttributeName : startAttribute(i);
        case BeforeAttributeValue:
            if (isHtmlSpace(c)) {
                return SpanKind::TagPunctuation;
            }
            if (c == u'"' || c == u'\'') {
                s_.html_ = c == u'"' ? AttributeValueDouble : AttributeValueSingle;
                startValue();
                return SpanKind::AttributeValue;
            }
            if (c == u'>') {
                return emitTag();
            }
            s_.html_ = AttributeValueUnquoted;
            startValue();
            continue;
        case AttributeValueDouble:
        case AttributeValueSingle:
            if (c == (s_.html_ == AttributeValueDouble ? u'"' : u'\'')) {
                endValue();
                s_.html_ = AfterAttributeValueQuoted;
                return SpanKind::AttributeValue;
            }
            if (c == u'&') {
                return reference(i, s_.html_);
            }
            return valueUnit(c, i);
        case AttributeValueUnquoted:
            if (isHtmlSpace(c)) {
                endValue();
                s_.html_ = BeforeAttributeName;
                return SpanKind::TagPunctuation;
            }
            if (c == u'>') {
                endValue();
                return emitTag();
            }
            if (c == u'&') {
                return reference(i, AttributeValueUnquoted);
            }
            return valueUnit(c, i);  // quotes, '<', '=' and '`' too
        case AfterAttributeValueQuoted:
            if (const auto kind = tagBreak(c, BeforeAttributeName)) {
                return *kind;
            }
            s_.html_ = BeforeAttributeName;  // the next attribute, without a blank before it
            continue;
        case SelfClosingStartTag:
            if (c == u'>') {
                return emitTag();
            }
            s_.html_ = BeforeAttributeName;
            continue;
        case BogusComment:
            if (c == u'>') {
                toData();
            }
            return SpanKind::HtmlComment;
        case CommentOpen:  // the "!--" after '<'
            if (--s_.count_ == 0) {
                s_.html_ = CommentStart;
            }
            return SpanKind::HtmlComment;
        case CommentStart:
        case CommentStartDash:
            if (c == u'-') {
                s_.html_ = s_.html_ == CommentStart ? CommentStartDash : CommentEnd;
                return SpanKind::HtmlComment;
            }
            if (c == u'>') {  // "<!-->" and "<!--->" end where they stand
                toData();
                return SpanKind::HtmlComment;
            }
            s_.html_ = Comment;
            continue;
        case Comment:
            if (c == u'-') {
                s_.html_ = CommentEndDash;
            }
            return SpanKind::HtmlComment;
        case CommentEndDash:
            if (c == u'-') {
                s_.html_ = CommentEnd;
                return SpanKind::HtmlComment;
            }
            s_.html_ = Comment;
            continue;
        case CommentEnd:
            if (c == u'>') {
                toData();
                return SpanKind::HtmlComment;
            }
            if (c == u'!') {
                s_.html_ = CommentEndBang;
                return SpanKind::HtmlComment;
            }
            if (c == u'-') {
                return SpanKind::HtmlComment;
            }
            s_.html_ = Comment;
            continue;
        case CommentEndBang:
            if (c == u'-') {
                s_.html_ = CommentEndDash;
                return SpanKind::HtmlComment;
            }
            if (c == u'>') {
                toData();
                return SpanKind::HtmlComment;
            }
            s_.html_ = Comment;
            continue;
        case Doctype:  // every part of a DOCTYPE, quoted ones too, ends at its first '>'
            if (c == u'>') {
                toData();
            }
            return SpanKind::Doctype;
        case NamedReference:
        case PercentEscape:
            if (--s_.count_ == 0) {
                s_.html_ = s_.back_;
            }
            return SpanKind::Entity;
        case DecimalReferenceStart:
        case HexReferenceStart:  // "#" or "#x"
            if (--s_.count_ == 0) {
                s_.html_ = s_.html_ == DecimalReferenceStart ? DecimalReference : HexReference;
            }
            return SpanKind::Entity;
        case DecimalReference:
        case HexReference:
            if (s_.html_ == DecimalReference ? isDigit(c) : isHexDigit(c)) {
                return SpanKind::Entity;
            }
            s_.html_ = s_.back_;
            if (c == u';') {
                return SpanKind::Entity;
            }
            continue;
        default:
            toData();
            continue;
        }
    }
}

std::size_t SnippetLexer::steadyRun(std::size_t i, std::size_t end, SpanKind* kind) const
{
    auto runWhile = [&](auto keeps) {
        std::size_t j = i;
        while (j < end && keeps(text_[j])) {
            ++j;
        }
        return j - i;
    };
    switch (s_.html_) {
    case Data:
    case RcData:
        *kind = SpanKind::Text;
        return runWhile([](char16_t c) { return c != u'<' && c != u'&'; });
    case RawText:
        *kind = SpanKind::Text;
        return runWhile([](char16_t c) { return c != u'<'; });
    case PlainText:
        *kind = SpanKind::Text;
        return end - i;
    case Comment:
        *kind = SpanKind::HtmlComment;
        return runWhile([](char16_t c) { return c != u'-'; });
    case AttributeValueDouble:
    case AttributeValueSingle: {
        if (s_.value_ != PlainValue) {
            return 0;
        }
        const char16_t quote = s_.html_ == AttributeValueDouble ? u'"' : u'\'';
        *kind = SpanKind::AttributeValue;
        return runWhile([quote](char16_t c) { return c != quote && c != u'&'; });
    }
    case Script:
    case ScriptEscaped:
    case ScriptDoubleEscaped:
        break;  // '<' and '-' may change these, nothing else
    default:
        return 0;
    }
    switch (s_.js_) {
    case String: {
        if ((s_.jsPart_ & (kEscape | kEscapedCr)) != 0) {
            return 0;
        }
        const char16_t quote = kQuotes[s_.jsPart_ & kQuoteMask];
        *kind = SpanKind::ScriptString;
        return runWhile([quote](char16_t c) {
            return c != quote && c != u'\\' && c != u'\r' && c != u'\n' && c != u'<' && c != u'-';
        });
    }
    case Identifier:
        *kind = SpanKind::ScriptPlain;
        return runWhile([](char16_t c) { return isIdentifierPart(c); });
    case LineComment:
        *kind = SpanKind::ScriptComment;
        return runWhile([](char16_t c) { return !isJsLineBreak(c) && c != u'<' && c != u'-'; });
    case BlockComment:
        if (s_.jsLeft_ > 0 || (s_.jsPart_ & kStar) != 0) {
            return 0;
        }
        *kind = SpanKind::ScriptComment;
        return runWhile([](char16_t c) { return c != u'*' && !isJsLineBreak(c) && c != u'<' && c != u'-'; });
    default:
        return 0;
    }
}

// Between a tag's parts: a blank leads to `afterBlank`, a '/' to a self-closing tag's '>', and
// a '>' ends the tag; nothing for any other character.
std::optional<SpanKind> SnippetLexer::tagBreak(char16_t c, std::uint8_t afterBlank)
{
    if (isHtmlSpace(c)) {
        s_.html_ = afterBlank;
        return SpanKind::TagPunctuation;
    }
    if (c == u'/') {
        s_.html_ = SelfClosingStartTag;
        return SpanKind::TagPunctuation;
    }
    if (c == u'>') {
        return emitTag();
    }
    return std::nullopt;
}

SpanKind SnippetLexer::tagOpen(std::size_t i)
{
    const char32_t next = at(i + 1);
    if (isAsciiAlpha(next)) {
        s_.html_ = TagName;
        s_.tag_ = 0;
        s_.element_ = elementNamed(i + 1);
        return SpanKind::TagPunctuation;
    }
    if (next == u'/') {
        const char32_t after = at(i + 2);
        if (isAsciiAlpha(after)) {
            s_.html_ = EndTagSlash;
            s_.tag_ = kEndTag;
            return SpanKind::TagPunctuation;
        }
        if (after == u'>') {
            s_.html_ = EmptyEndTag;
            s_.count_ = 2;
            return SpanKind::TagPunctuation;
        }
        if (after == kEnd) {
            return SpanKind::Text;
        }
        s_.html_ = BogusComment;
        return SpanKind::HtmlComment;
    }
    if (next == u'!') {
        if (at(i + 2) == u'-' && at(i + 3) == u'-') {
            s_.html_ = CommentOpen;
            s_.count_ = 3;
            return SpanKind::HtmlComment;
        }
        if (followsIgnoringCase(i + 2, u"doctype")) {
            s_.html_ = Doctype;
            return SpanKind::Doctype;
        }
        s_.html_ = BogusComment;  // "<![CDATA[" too, outside SVG and MathML
        return SpanKind::HtmlComment;
    }
    if (next == u'?') {
        s_.html_ = BogusComment;
        return SpanKind::HtmlComment;
    }
    return SpanKind::Text;  // a lone '<'
}

bool SnippetLexer::endTagFollows(std::size_t i) const
{
    const std::u16string_view name = kElementNames[s_.element_];
    return at(i + 1) == u'/' && followsIgnoringCase(i + 2, name) && ends(at(i + 2 + name.size()));
}

SpanKind SnippetLexer::endTagOpen()
{
    s_ = LexState{};
    s_.html_ = EndTagSlash;
    s_.tag_ = kEndTag;
    return SpanKind::TagPunctuation;
}

SpanKind SnippetLexer::emitTag()
{
    const std::uint8_t element = (s_.tag_ & kEndTag) != 0 ? std::uint8_t{NoElement} : s_.element_;
    s_ = LexState{};
    switch (element) {
    case ScriptElement:
        s_.html_ = Script;
        jsFresh();
        break;
    case Textarea:
    case Title:
        s_.html_ = RcData;
        break;
    case Plaintext:
        s_.html_ = PlainText;
        break;
    case NoElement:
        return SpanKind::TagPunctuation;
    default:
        s_.html_ = RawText;
        break;
    }
    s_.element_ = element;
    return SpanKind::TagPunctuation;
}

std::uint8_t SnippetLexer::elementNamed(std::size_t i) const
{
    std::size_t length = 0;
    while (!ends(at(i + length)) && at(i + length) != kEnd) {
        if (++length > kLongestElementName) {
            return NoElement;
        }
    }
    for (std::size_t e = 1; e < kElementNames.size(); ++e) {
        if (kElementNames[e].size() == length && followsIgnoringCase(i, kElementNames[e])) {
            return static_cast<std::uint8_t>(e);
        }
    }
    return NoElement;
}

SpanKind SnippetLexer::startAttribute(std::size_t i)
{
    s_.html_ = AttributeName;
    s_.tag_ = (s_.tag_ & kEndTag) != 0 ? kEndTag : attributeHolds(i);  // an end tag's attributes do nothing
    return SpanKind::AttributeName;
}

std::uint8_t SnippetLexer::attributeHolds(std::size_t i) const
{
    constexpr std::size_t kLongest = 10;  // "formaction"
    std::size_t length = 1;               // the first unit belongs to the name, even a '='
    for (char32_t c = at(i + 1); c != kEnd && !ends(c) && c != u'='; c = at(i + length)) {
        if (++length > kLongest) {
            break;
        }
    }
    // Any name on... is taken for an event handler's, though browsers know only their own.
    if (length >= 3 && followsIgnoringCase(i, u"on")) {
        return kScriptAttribute;
    }
    for (std::u16string_view name : {u"href", u"src", u"action", u"formaction"}) {
        if (name.size() == length && followsIgnoringCase(i, name)) {
            return kAddressAttribute;
        }
    }
    return 0;
}

void SnippetLexer::startValue()
{
    s_.scheme_ = 0;
    if ((s_.tag_ & kScriptAttribute) != 0) {
        s_.value_ = ScriptValue;
        jsFresh();
    } else {
        s_.value_ = (s_.tag_ & kAddressAttribute) != 0 ? AddressValue : PlainValue;
    }
}

void SnippetLexer::endValue()
{
    s_.value_ = PlainValue;
    s_.scheme_ = 0;
    s_.tag_ &= kEndTag;
    jsClear();
}

SpanKind SnippetLexer::valueUnit(char16_t c, std::size_t i)
{
    switch (s_.value_) {
    case ScriptValue:
        return js(c, i, true);
    case AddressScript:
        // The address is percent-decoded before its script runs.
        if (c == u'%' && isHexDigit(at(i + 1)) && isHexDigit(at(i + 2))) {
            const char32_t byte = hexValue(at(i + 1)) * 16 + hexValue(at(i + 2));
            js(byte < 0x80 ? byte : kReplacement, i, false);
            s_.back_ = s_.html_;
            s_.html_ = PercentEscape;
            s_.count_ = 2;
            return SpanKind::Entity;
        }
        return js(c, i, true);
    case AddressValue:
        readScheme(c);
        return SpanKind::AttributeValue;
    default:
        return SpanKind::AttributeValue;
    }
}

// An address's parser drops blanks and controls before it, and tabs and line breaks anywhere.
void SnippetLexer::readScheme(char32_t c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r' || (s_.scheme_ == 0 && c <= u' ')) {
        return;
    }
    if (lowerAscii(c) != kJavascriptScheme[s_.scheme_]) {
        s_.value_ = PlainValue;
        s_.scheme_ = 0;
        return;
    }
    if (++s_.scheme_ == kJavascriptScheme.size()) {
        s_.value_ = AddressScript;
        s_.scheme_ = 0;
        jsFresh();
    }
}

SpanKind SnippetLexer::reference(std::size_t i, std::uint8_t back)
{
    const bool inAttribute = back != Data && back != RcData;
    const Reference r = referenceAt(i, inAttribute);
    if (r.type == Reference::None) {
        return inAttribute ? valueUnit(u'&', i) : SpanKind::Text;
    }
    if (inAttribute) {  // a script or an address reads the character the reference stands for
        if (s_.value_ == ScriptValue || s_.value_ == AddressScript) {
            js(r.character, i, false);
        } else if (s_.value_ == AddressValue) {
            readScheme(r.character);
        }
    }
    s_.back_ = back;
    switch (r.type) {
    case Reference::Named:
        s_.html_ = NamedReference;
        s_.count_ = static_cast<std::uint8_t>(r.length - 1);
        break;
    case Reference::Decimal:
        s_.html_ = DecimalReferenceStart;
        s_.count_ = 1;
        break;
    default:
        s_.html_ = HexReferenceStart;
        s_.count_ = 2;
        break;
    }
    return SpanKind::Entity;
}

Reference SnippetLexer::referenceAt(std::size_t i, bool inAttribute) const
{
    const char32_t next = at(i + 1);
    if (next == u'#') {
        const char32_t x = at(i + 2);
        if ((x == u'x' || x == u'X') && isHexDigit(at(i + 3))) {
            return {Reference::Hex, 0, numericValue(i + 3, 16)};
        }
        if (isDigit(x)) {
            return {Reference::Decimal, 0, numericValue(i + 2, 10)};
        }
        return {};
    }
    if (!isAsciiAlphanumeric(next)) {
        return {};
    }
    const NamedMatch match = longestNamedReference(text_.substr(i + 1, 32));
    if (match.length == 0) {
        return {};
    }
    // In an attribute, "&amp=" and "&ampx" stay as they are, for the addresses written so.
    if (inAttribute && text_[i + match.length] != u';') {
        const char32_t after = at(i + 1 + match.length);
        if (after == u'=' || isAsciiAlphanumeric(after)) {
            return {};
        }
    }
    return {Reference::Named, 1 + match.length, match.first};
}

char32_t SnippetLexer::numericValue(std::size_t i, unsigned base) const
{
    constexpr std::size_t kDigits = 16;  // more than enough for any code point, and within the look-ahead
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < kDigits; ++k) {
        const char32_t c = at(i + k);
        if (base == 16 ? !isHexDigit(c) : !isDigit(c)) {
            return value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)
                       ? kReplacement
                       : static_cast<char32_t>(value);
        }
        value = value * base + hexValue(c);
    }
    return kReplacement;
}

// Every unit of a script's content goes to the script, but those of its end tag. The states
// around "<!--" and "-->" matter for one thing: between them, "<script>" makes the next
// "</script>" a part of the script.
SpanKind SnippetLexer::scriptData(char16_t c, std::size_t i)
{
    for (;;) {
        switch (s_.html_) {
        case Script:
            if (c == u'<') {
                if (endTagFollows(i)) {
                    return endTagOpen();
                }
                s_.html_ = ScriptLessThan;
            }
            return js(c, i, true);
        case ScriptLessThan:
            if (c == u'!') {
                s_.html_ = ScriptEscapeStart;
                return js(c, i, true);
            }
            s_.html_ = Script;
            continue;
        case ScriptEscapeStart:
        case ScriptEscapeStartDash:
            if (c == u'-') {
                s_.html_ = s_.html_ == ScriptEscapeStart ? ScriptEscapeStartDash : ScriptEscapedDashDash;
                return js(c, i, true);
            }
            s_.html_ = Script;
            continue;
        case ScriptEscaped:
        case ScriptEscapedDash:
        case ScriptEscapedDashDash:
            if (c == u'<') {
                if (endTagFollows(i)) {
                    return endTagOpen();
                }
                s_.html_ = ScriptEscapedLessThan;
            } else if (c == u'-') {
                s_.html_ = s_.html_ == ScriptEscaped ? ScriptEscapedDash : ScriptEscapedDashDash;
            } else {
                s_.html_ = c == u'>' && s_.html_ == ScriptEscapedDashDash ? Script : ScriptEscaped;
            }
            return js(c, i, true);
        case ScriptEscapedLessThan:
            if (isAsciiAlpha(c)) {
                s_.html_ = ScriptDoubleEscapeStart;
                s_.count_ = 0;
            } else {
                s_.html_ = ScriptEscaped;  // "</x" that ends nothing reads on as the script's
            }
            continue;
        case ScriptDoubleEscapeStart:
        case ScriptDoubleEscapeEnd:
            // count_: the letters of "script" matched so far, 7 once another letter came.
            if (ends(c)) {
                const bool script = s_.count_ == 6;
                const bool start = s_.html_ == ScriptDoubleEscapeStart;
                s_.html_ = script == start ? ScriptDoubleEscaped : ScriptEscaped;
                s_.count_ = 0;
                return js(c, i, true);
            }
            if (isAsciiAlpha(c)) {
                s_.count_ =
                    s_.count_ < 6 && lowerAscii(c) == kElementNames[ScriptElement][s_.count_] ? s_.count_ + 1 : 7;
                return js(c, i, true);
            }
            s_.html_ = s_.html_ == ScriptDoubleEscapeStart ? ScriptEscaped : ScriptDoubleEscaped;
            s_.count_ = 0;
            continue;
        case ScriptDoubleEscaped:
        case ScriptDoubleEscapedDash:
        case ScriptDoubleEscapedDashDash:
            if (c == u'-') {
                s_.html_ = s_.html_ == ScriptDoubleEscaped ? ScriptDoubleEscapedDash : ScriptDoubleEscapedDashDash;
            } else if (c == u'<') {
                s_.html_ = ScriptDoubleEscapedLessThan;
            } else {
                s_.html_ = c == u'>' && s_.html_ == ScriptDoubleEscapedDashDash ? Script : ScriptDoubleEscaped;
            }
            return js(c, i, true);
        case ScriptDoubleEscapedLessThan:
            if (c == u'/') {
                s_.html_ = ScriptDoubleEscapeEnd;
                s_.count_ = 0;
                return js(c, i, true);
            }
            s_.html_ = ScriptDoubleEscaped;
            continue;
        default:
            return js(c, i, true);
        }
    }
}

SpanKind SnippetLexer::js(char32_t c, std::size_t i, bool raw)
{
    for (;;) {
        switch (s_.js_) {
        case Code:
            return jsCode(c, i, raw);
        case Identifier:
            if (isIdentifierPart(c)) {
                return SpanKind::ScriptPlain;
            }
            s_.js_ = Code;
            continue;
        case Keyword:
            if (--s_.jsLeft_ == 0) {
                s_.js_ = Code;
            }
            return SpanKind::ScriptKeyword;
        case Number:
            if (numberGoesOn(c)) {
                return SpanKind::ScriptNumber;
            }
            s_.js_ = Code;
            s_.jsPart_ = 0;
            continue;
        case String: {
            std::uint8_t& part = s_.jsPart_;
            if ((part & kEscapedCr) != 0) {
                part &= ~kEscapedCr;
                if (c == u'\n') {
                    return SpanKind::ScriptString;
                }
            }
            if ((part & kEscape) != 0) {
                part &= ~kEscape;
                if (c == u'\r') {
                    part |= kEscapedCr;
                }
                return SpanKind::ScriptString;
            }
            const char16_t quote = kQuotes[part & kQuoteMask];
            if (c == u'\\') {
                part |= kEscape;
                return SpanKind::ScriptString;
            }
            if (c == quote) {
                s_.js_ = Code;
                part = 0;
                return SpanKind::ScriptString;
            }
            // A string ends, unclosed, where its line ends; U+2028 and U+2029 may stand in it.
            if ((c == u'\n' || c == u'\r') && quote != u'`') {
                s_.js_ = Code;
                part = 0;
                continue;
            }
            return SpanKind::ScriptString;
        }
        case LineComment:
            if (isJsLineBreak(c)) {
                s_.js_ = Code;
                continue;
            }
            return SpanKind::ScriptComment;
        case BlockComment: {
            std::uint8_t& part = s_.jsPart_;
            if (s_.jsLeft_ > 0) {  // the opener's '*', which closes nothing
                --s_.jsLeft_;
                return SpanKind::ScriptComment;
            }
            if (c == u'/' && (part & kStar) != 0) {
                if ((part & kLineBroken) != 0) {
                    s_.jsFlags_ |= kLineStart;
                }
                s_.js_ = Code;
                part = 0;
                return SpanKind::ScriptComment;
            }
            part = c == u'*' ? part | kStar : part & ~kStar;
            if (isJsLineBreak(c)) {
                part |= kLineBroken;
            }
            return SpanKind::ScriptComment;
        }
        case Regex: {
            std::uint8_t& part = s_.jsPart_;
            if (isJsLineBreak(c)) {  // unclosed
                s_.js_ = Code;
                part = 0;
                continue;
            }
            if ((part & kRegexEscape) != 0) {
                part &= ~kRegexEscape;
            } else if (c == u'\\') {
                part |= kRegexEscape;
            } else if ((part & kInClass) != 0) {
                if (c == u']') {
                    part &= ~kInClass;
                }
            } else if (c == u'[') {
                part |= kInClass;
            } else if (c == u'/') {
                s_.js_ = RegexFlags;
                part = 0;
            }
            return SpanKind::ScriptRegex;
        }
        case RegexFlags:
            if (isIdentifierPart(c)) {
                return SpanKind::ScriptRegex;
            }
            s_.js_ = Code;
            continue;
        default:
            s_.js_ = Code;
            continue;
        }
    }
}

SpanKind SnippetLexer::jsCode(char32_t c, std::size_t i, bool raw)
{
    std::uint8_t& flags = s_.jsFlags_;
    const std::uint8_t before = flags;
    flags &= ~(kAfterPlus | kAfterMinus);
    if (isJsLineBreak(c)) {
        flags |= kLineStart;
        return SpanKind::ScriptPlain;
    }
    if (isJsSpace(c)) {
        return SpanKind::ScriptPlain;
    }
    flags &= ~kLineStart;
    // What a token leaves behind is set at its start: nothing reads it before the token ends.
    switch (c) {
    case u'"':
    case u'\'':
    case u'`':
        s_.js_ = String;
        s_.jsPart_ = c == u'"' ? 0 : c == u'\'' ? 1 : 2;
        flags &= ~kRegexOk;
        return SpanKind::ScriptString;
    case u'/':
        if (raw && at(i + 1) == u'/') {
            s_.js_ = LineComment;
            return SpanKind::ScriptComment;
        }
        if (raw && at(i + 1) == u'*') {
            s_.js_ = BlockComment;
            s_.jsLeft_ = 1;
            s_.jsPart_ = 0;
            flags = before & ~(kAfterPlus | kAfterMinus);  // a comment leaves the line's start where it was
            return SpanKind::ScriptComment;
        }
        if ((before & kRegexOk) != 0) {
            s_.js_ = Regex;
            s_.jsPart_ = 0;
            flags &= ~kRegexOk;
            return SpanKind::ScriptRegex;
        }
        flags |= kRegexOk;
        return SpanKind::ScriptPlain;
    case u'<':  // "<!--" comments out the rest of its line, as "//" does
        if (raw && at(i + 1) == u'!' && at(i + 2) == u'-' && at(i + 3) == u'-') {
            s_.js_ = LineComment;
            return SpanKind::ScriptComment;
        }
        flags |= kRegexOk;
        return SpanKind::ScriptPlain;
    case u'-':
        // "-->" does so at a line's start; in an unquoted attribute its '>' ends the tag.
        if (raw && (before & kLineStart) != 0 && at(i + 1) == u'-' && at(i + 2) == u'>' &&
            s_.html_ != AttributeValueUnquoted) {
            s_.js_ = LineComment;
            return SpanKind::ScriptComment;
        }
        [[fallthrough]];
    case u'+': {
        const std::uint8_t same = c == u'+' ? kAfterPlus : kAfterMinus;
        if ((before & same) != 0) {  // ++ or --, mostly after what they count
            flags &= ~kRegexOk;
            return SpanKind::ScriptPlain;
        }
        flags |= same | kRegexOk;
        return SpanKind::ScriptPlain;
    }
    case u')':
    case u']':
        flags &= ~kRegexOk;
        return SpanKind::ScriptPlain;
    case u'.':
        if (raw && isDigit(at(i + 1))) {
            s_.js_ = Number;
            s_.jsPart_ = kDot;
            flags &= ~kRegexOk;
            return SpanKind::ScriptNumber;
        }
        flags |= kRegexOk;
        return SpanKind::ScriptPlain;
    default:
        break;
    }
    if (isDigit(c)) {
        s_.js_ = Number;
        const char32_t next = raw ? lowerAscii(at(i + 1)) : kEnd;
        s_.jsPart_ = c == u'0' && (next == u'x' || next == u'o' || next == u'b') ? kRadix : 0;
        flags &= ~kRegexOk;
        return SpanKind::ScriptNumber;
    }
    if (isIdentifierStart(c)) {
        bool valueLike = false;
        const std::size_t keyword = raw ? keywordAt(i, &valueLike) : 0;
        if (keyword > 0) {
            s_.js_ = Keyword;
            s_.jsLeft_ = static_cast<std::uint8_t>(keyword - 1);
            flags = valueLike ? flags & ~kRegexOk : flags | kRegexOk;
            return SpanKind::ScriptKeyword;
        }
        s_.js_ = Identifier;
        flags &= ~kRegexOk;
        return SpanKind::ScriptPlain;
    }
    flags |= kRegexOk;  // any other punctuator, and a lone backslash
    return SpanKind::ScriptPlain;
}

bool SnippetLexer::numberGoesOn(char32_t c)
{
    std::uint8_t& part = s_.jsPart_;
    if ((part & kSign) != 0) {
        part &= ~kSign;
        if (c == u'+' || c == u'-') {
            return true;
        }
    }
    if (isDigit(c) || c == u'_') {
        return true;
    }
    if ((part & kRadix) == 0) {
        if (c == u'.' && (part & (kDot | kExponent)) == 0) {
            part |= kDot;
            return true;
        }
        if ((c == u'e' || c == u'E') && (part & kExponent) == 0) {
            part |= kExponent | kSign;
            return true;
        }
    }
    // A name straight after a number is no token of its own ("10n", and "3in", which fails).
    return isIdentifierPart(c);
}

std::size_t SnippetLexer::keywordAt(std::size_t i, bool* valueLike) const
{
    std::size_t length = 0;
    while (isIdentifierPart(at(i + length))) {
        if (++length > kLongestKeyword) {
            return 0;
        }
    }
    const std::u16string_view name = text_.substr(i, length);
    const auto* it = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), name,
                                      [](const KeywordEntry& k, std::u16string_view n) { return k.name < n; });
    if (it == std::end(kKeywords) || it->name != name) {
        return 0;
    }
    *valueLike = it->valueLike;
    return length;
}

LexState lexRange(std::u16string_view text, std::size_t from, std::size_t to, LexState state, std::vector<Span>& spans)
{
    to = std::min(to, text.size());
    if (from >= to) {
        return state;
    }
    SnippetLexer lexer(text, state);
    std::size_t start = from;
    SpanKind kind = lexer.step(from);
    for (std::size_t i = from + 1; i < to;) {
        SpanKind next;
        std::size_t length = lexer.steadyRun(i, to, &next);
        if (length == 0) {
            next = lexer.step(i);
            length = 1;
        }
        if (next != kind) {
            spans.push_back({start, i - start, kind});
            start = i;
            kind = next;
        }
        i += length;
    }
    spans.push_back({start, to - start, kind});
    return lexer.state();
}

LexState stateAfter(std::u16string_view text, std::size_t from, std::size_t to, LexState state)
{
    to = std::min(to, text.size());
    SnippetLexer lexer(text, state);
    for (std::size_t i = from; i < to;) {
        SpanKind kind;
        const std::size_t length = lexer.steadyRun(i, to, &kind);
        if (length == 0) {
            lexer.step(i);
        }
        i += std::max<std::size_t>(length, 1);
    }
    return lexer.state();
}

std::vector<Span> lexAll(std::u16string_view text)
{
    std::vector<Span> spans;
    lexRange(text, 0, text.size(), LexState{}, spans);
    return spans;
}

}  // namespace catalogue
