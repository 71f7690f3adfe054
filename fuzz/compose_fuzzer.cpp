// Composes every template of the catalogue from texts cut out of arbitrary bytes and checks
// what must hold whatever the user types: the result is the template's pieces and nothing
// else, each field's text standing unchanged where the pieces put it, the fixed opening and
// closing in place, no line break at the end that the template's own text put there, and one
// image number, "0" to "999", wherever a template shows it. The places it gives with the code
// hold the texts they name, in bytes and in UTF-16 units. The same texts go through the field
// checker, whose every finding must name a character that stands where it says.
//
// Built two ways: against libFuzzer, and with replay_main.cpp as a test over saved inputs.
#include "compose.h"
#include "field_check.h"
#include "fixed_random.h"
#include "template_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using catalogue::Kind;
using catalogue::Piece;
using catalogue::SnippetTemplate;

[[noreturn]] void fail(const SnippetTemplate& t, const char* what, const std::string& code)
{
    std::fprintf(stderr, "template %d: %s\n--- composed (%zu bytes) ---\n%.2000s\n---\n", t.number, what, code.size(),
                 code.c_str());
    std::abort();
}

// Cuts the bytes into texts. A backslash and the byte after it end a text, except that two
// backslashes stand for one; every other byte goes in as it is. So any text, NUL, line
// breaks and broken UTF-8 included, can be reached, and so can an empty one.
std::vector<std::string> cutTexts(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\\' && i + 1 < size) {
            ++i;
            if (data[i] == '\\') {
                texts.back() += '\\';
            } else {
                texts.emplace_back();
            }
        } else {
            texts.back() += c;
        }
    }
    return texts;
}

// A draw and the image number it must give, the ends of [0, 1) among them.
struct Draw {
    double u;
    std::string number;
};

Draw drawFor(std::uint8_t selector, std::uint8_t low)
{
    switch (selector % 4) {
    case 0:
        return {0.0, "0"};
    case 1:
        return {std::nextafter(1.0, 0.0), "999"};
    default: {
        // The middle of [k/1000, (k+1)/1000), away from any rounding.
        const int k = (selector / 4 * 256 + low) % 1000;
        return {(k + 0.5) / 1000.0, std::to_string(k)};
    }
    }
}

std::string quotedList(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\"" : ",\"";
        out += items[i];
        out += '"';
    }
    return out;
}

bool isDecimalImageNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 3) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return digits.size() == 1 || digits.front() != '0';
}

// Walks the template's pieces over the composed text, position by position. `number` holds
// the image number once it is known (from the draw, or from its first place when the clock
// drew it); every further place must show the same digits.
class Walk {
public:
    Walk(const SnippetTemplate& t, const std::vector<std::string>& fields, const std::vector<std::string>& items,
         const std::string& code)
        : t_(t), fields_(fields), array_(quotedList(items)), count_(std::to_string(items.size())), code_(code)
    {
    }

    bool matches(std::string& number) const { return from(0, 0, number); }

private:
    bool at(std::size_t pos, std::string_view text) const { return code_.compare(pos, text.size(), text) == 0; }

    bool from(std::size_t piece, std::size_t pos, std::string& number) const
    {
        if (piece == t_.composition.size()) {
            return pos == code_.size();
        }
        const Piece& p = t_.composition[piece];
        std::string_view expected;
        if (const auto* literal = std::get_if<catalogue::Literal>(&p)) {
            expected = literal->text;
        } else if (const auto* field = std::get_if<catalogue::FieldText>(&p)) {
            const auto index = static_cast<std::size_t>(field->field);
            // A field the caller did not pass inserts nothing.
            expected = index < fields_.size() ? std::string_view{fields_[index]} : std::string_view{};
        } else if (std::holds_alternative<catalogue::ArrayLiteral>(p)) {
            expected = array_;
        } else if (std::holds_alternative<catalogue::ItemCount>(p)) {
            expected = count_;
        } else if (number.empty()) {
            // The first place of a number nobody told us: try each length it can have.
            for (std::size_t length = 1; length <= 3 && pos + length <= code_.size(); ++length) {
                std::string digits = code_.substr(pos, length);
                if (isDecimalImageNumber(digits) && from(piece + 1, pos + length, digits)) {
                    number = digits;
                    return true;
                }
            }
            return false;
        } else {
            expected = number;
        }
        return at(pos, expected) && from(piece + 1, pos + expected.size(), number);
    }

    const SnippetTemplate& t_;
    const std::vector<std::string>& fields_;
    std::string array_;
    std::string count_;
    const std::string& code_;
};

// The literal pieces that open the composition before its first variable piece, and those
// that close it after its last.
std::string fixedOpening(const SnippetTemplate& t)
{
    std::string out;
    for (const Piece& p : t.composition) {
        const auto* literal = std::get_if<catalogue::Literal>(&p);
        if (literal == nullptr) {
            break;
        }
        out += literal->text;
    }
    return out;
}

std::string fixedClosing(const SnippetTemplate& t)
{
    std::string out;
    for (auto p = t.composition.rbegin(); p != t.composition.rend(); ++p) {
        const auto* literal = std::get_if<catalogue::Literal>(&*p);
        if (literal == nullptr) {
            break;
        }
        out.insert(0, literal->text);
    }
    return out;
}

bool endsWithLineBreak(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

int imageNumberPlaces(const SnippetTemplate& t)
{
    int places = 0;
    for (const Piece& p : t.composition) {
        places += std::holds_alternative<catalogue::ImageNumber>(p) ? 1 : 0;
    }
    return places;
}

// What the last non-empty piece put at the end: the template's own text, or one of the
// user's texts (a field, the list) that may itself end with a line break.
bool endIsTheUsersText(const SnippetTemplate& t, const std::vector<std::string>& fields,
                       const std::vector<std::string>& items)
{
    for (auto p = t.composition.rbegin(); p != t.composition.rend(); ++p) {
        if (const auto* literal = std::get_if<catalogue::Literal>(&*p)) {
            if (!literal->text.empty()) {
                return false;
            }
        } else if (const auto* field = std::get_if<catalogue::FieldText>(&*p)) {
            const auto index = static_cast<std::size_t>(field->field);
            if (index < fields.size() && !fields[index].empty()) {
                return true;
            }
        } else if (std::holds_alternative<catalogue::ArrayLiteral>(*p)) {
            if (!items.empty()) {
                return false;  // ends with the closing double quote of the last entry
            }
        } else {
            return false;  // digits
        }
    }
    return false;
}

void check(const SnippetTemplate& t, const std::vector<std::string>& fields, const std::vector<std::string>& items,
           const std::string& code, std::string number)
{
    if (t.kind == Kind::Fixed) {
        if (code != t.initialCode) {
            fail(t, "a fixed template gave something else than its stored text", code);
        }
        return;
    }
    const std::string opening = fixedOpening(t);
    const std::string closing = fixedClosing(t);
    if (opening.empty() || !code.starts_with(opening)) {
        fail(t, "the fixed opening is not in front", code);
    }
    if (!code.ends_with(closing)) {
        fail(t, "the fixed closing is not at the end", code);
    }
    if (endsWithLineBreak(code) && !endIsTheUsersText(t, fields, items)) {
        fail(t, "the template's own text ends with a line break", code);
    }
    const std::string drawn = number;
    if (!Walk(t, fields, items, code).matches(number)) {
        fail(t, "the text is not the template's pieces with the texts unchanged in their places", code);
    }
    if (imageNumberPlaces(t) > 0 && !isDecimalImageNumber(number)) {
        fail(t, "the image number is not one of \"0\" to \"999\"", code);
    }
    if (!drawn.empty() && number != drawn) {
        fail(t, "the image number is not the one the draw gives", code);
    }
}

[[noreturn]] void failCheck(const std::string& text, const char* what)
{
    std::fprintf(stderr, "field check: %s\n--- text (%zu bytes) ---\n%.2000s\n---\n", what, text.size(), text.c_str());
    std::abort();
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void checkFindings(const std::string& text)
{
    using catalogue::Landing;
    using catalogue::Trouble;
    const Landing everywhere = Landing::ScriptString | Landing::ScriptStringInAttribute | Landing::Attribute |
                               Landing::SingleQuotedAttribute | Landing::RunningText | Landing::Number;
    for (const catalogue::Finding& f : catalogue::checkText(text, everywhere)) {
        if (f.what == Trouble::NoNumber) {
            if (f.where != Landing::Number || text.find_first_not_of(" \t") != std::string::npos) {
                failCheck(text, "no number where there is one");
            }
            continue;
        }
        if (f.at >= text.size()) {
            failCheck(text, "a finding past the end");
        }
        const char c = text[f.at];
        bool named = true;
        switch (f.what) {
        case Trouble::DoubleQuote:
            named = c == '"';
            break;
        case Trouble::SingleQuote:
            named = c == '\'';
            break;
        case Trouble::LineBreak:
            named = c == '\r' || c == '\n';
            break;
        case Trouble::TrailingBackslash:
            named = c == '\\' && f.at + 1 == text.size();
            break;
        case Trouble::ScriptEnd: {
            std::string end = text.substr(f.at, 8);
            std::transform(end.begin(), end.end(), end.begin(), lowerAscii);
            named = end == "</script";
            break;
        }
        case Trouble::NotANumber:
            named = f.where == Landing::Number;
            break;
        case Trouble::NoNumber:
            break;
        }
        if (!named || (static_cast<unsigned char>(c) < 0x80 && f.character != static_cast<char32_t>(c))) {
            failCheck(text, "a finding names another character than the one at its place");
        }
    }
}

// The UTF-16 units before each byte of valid UTF-8 (and after its last), or nothing for text
// that is not valid UTF-8.
std::vector<std::size_t> utf16Offsets(std::string_view text)
{
    std::vector<std::size_t> offsets(text.size() + 1);
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            return {};
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return {};
            }
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return {};
        }
        for (std::size_t k = 0; k < length; ++k) {
            offsets[i + k] = units;
        }
        units += c >= 0x10000 ? 2 : 1;
        i += length;
    }
    offsets[text.size()] = units;
    return offsets;
}

bool isUtf8(std::string_view text)
{
    return !utf16Offsets(text).empty();
}

// Every place holds the text it names, in the order of the pieces; an entry stands in its
// quotes; and, where every text is valid UTF-8, the UTF-16 positions count what comes before.
// (Pieces of broken UTF-8 may make a whole character together, which the composer does not
// count as one.)
void checkPlaces(const SnippetTemplate& t, const std::vector<std::string>& fields,
                 const std::vector<std::string>& items, const catalogue::Composition& c)
{
    const bool valid =
        std::all_of(fields.begin(), fields.end(), isUtf8) && std::all_of(items.begin(), items.end(), isUtf8);
    const std::vector<std::size_t> offsets = valid ? utf16Offsets(c.code) : std::vector<std::size_t>{};
    auto holds = [&](const catalogue::Place& place, std::string_view text) {
        if (place.byte + place.bytes > c.code.size() || c.code.compare(place.byte, place.bytes, text) != 0) {
            return false;
        }
        return offsets.empty() || (place.unit == offsets[place.byte] &&
                                   place.units == offsets[place.byte + place.bytes] - offsets[place.byte]);
    };
    std::size_t next = 0;
    std::size_t after = 0;
    for (const Piece& p : t.kind == Kind::Fixed ? std::vector<Piece>{} : t.composition) {
        const auto* field = std::get_if<catalogue::FieldText>(&p);
        if (field == nullptr) {
            continue;
        }
        if (next == c.fields.size() || c.fields[next].source != field->field || c.fields[next].byte < after) {
            fail(t, "the fields' places are not those of the pieces, in order", c.code);
        }
        const auto index = static_cast<std::size_t>(field->field);
        if (!holds(c.fields[next], index < fields.size() ? std::string_view{fields[index]} : std::string_view{})) {
            fail(t, "a field's place does not hold its text", c.code);
        }
        after = c.fields[next].byte + c.fields[next].bytes;
        ++next;
    }
    if (next != c.fields.size()) {
        fail(t, "there are more fields' places than pieces", c.code);
    }
    const bool listed = t.kind != Kind::Fixed &&
                        std::any_of(t.composition.begin(), t.composition.end(),
                                    [](const Piece& p) { return std::holds_alternative<catalogue::ArrayLiteral>(p); });
    if (c.entries.size() != (listed ? items.size() : 0)) {
        fail(t, "not every entry has its place", c.code);
    }
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const catalogue::Place& place = c.entries[i];
        if (place.source != static_cast<int>(i) || !holds(place, items[i]) || place.byte == 0 ||
            c.code[place.byte - 1] != '"' || c.code[place.byte + place.bytes] != '"') {
            fail(t, "an entry's place does not hold it in its quotes", c.code);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two leading bytes choose the draw and how many field texts the caller passes; the rest
    // is cut into the texts.
    const std::uint8_t selector = size > 0 ? data[0] : 0;
    const std::uint8_t low = size > 1 ? data[1] : 0;
    const std::size_t skip = size < 2 ? size : 2;
    const std::vector<std::string> texts = cutTexts(data + skip, size - skip);
    const Draw draw = drawFor(selector, low);
    const int fieldsMode = (selector >> 2) % 4;  // 0, 1: all; 2: one short; 3: one more
    for (const std::string& text : texts) {
        checkFindings(text);
    }

    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        std::size_t wanted = t.fields.size();
        if (fieldsMode == 2 && wanted > 0) {
            --wanted;
        } else if (fieldsMode == 3) {
            ++wanted;
        }
        std::vector<std::string> fields(texts.begin(),
                                        texts.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, texts.size())));
        fields.resize(wanted);
        std::vector<std::string> items;
        if (t.itemList && texts.size() > t.fields.size()) {
            items.assign(texts.begin() + static_cast<std::ptrdiff_t>(t.fields.size()), texts.end());
        }

        testing_support::FixedRandom fixed(testing_support::FixedRandom::Exactly{draw.u});
        const std::string code = catalogue::composeCode(t, fields, items, fixed);
        const int places = imageNumberPlaces(t);
        if (fixed.draws != (places > 0 && t.kind != Kind::Fixed ? 1 : 0)) {
            fail(t, "one composition must draw once if it shows a number, else never", code);
        }
        if (t.number == 23 && t.kind != Kind::Fixed && places != 3) {
            fail(t, "the image number must stand at three places", code);
        }
        check(t, fields, items, code, places > 0 ? draw.number : std::string{});
        testing_support::FixedRandom again(testing_support::FixedRandom::Exactly{draw.u});
        const catalogue::Composition composition = catalogue::composeWithPlaces(t, fields, items, again);
        if (composition.code != code) {
            fail(t, "composing with places gives another code", composition.code);
        }
        checkPlaces(t, fields, items, composition);

        // The same texts with the clock drawing: any number, but one and the same.
        check(t, fields, items, catalogue::composeCode(t, fields, items), std::string{});
    }
    return 0;
}
