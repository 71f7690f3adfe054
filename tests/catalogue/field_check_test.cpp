// The checker that tells which characters of a field's text break the snippet where the text
// lands: a table of landings and texts, the defaults of every template, and the fuzzer's saved
// inputs as a second table.
#include "expect.h"
#include "field_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <variant>

namespace {

using catalogue::Finding;
using catalogue::Landing;
using catalogue::Trouble;
using testing_support::templateNo;

constexpr Landing S = Landing::ScriptString;
constexpr Landing SA = Landing::ScriptStringInAttribute;
constexpr Landing A = Landing::Attribute;
constexpr Landing SQ = Landing::SingleQuotedAttribute;
constexpr Landing T = Landing::RunningText;
constexpr Landing N = Landing::Number;
constexpr Landing kEverywhere = S | SA | A | SQ | T | N;

const char* landingCode(Landing l)
{
    switch (l) {
    case Landing::ScriptString:
        return "S";
    case Landing::ScriptStringInAttribute:
        return "SA";
    case Landing::Attribute:
        return "A";
    case Landing::SingleQuotedAttribute:
        return "SQ";
    case Landing::RunningText:
        return "T";
    case Landing::Number:
        return "N";
    default:
        return "?";
    }
}

const char* troubleCode(Trouble t)
{
    switch (t) {
    case Trouble::DoubleQuote:
        return "dq";
    case Trouble::SingleQuote:
        return "sq";
    case Trouble::LineBreak:
        return "br";
    case Trouble::TrailingBackslash:
        return "bs";
    case Trouble::ScriptEnd:
        return "end";
    case Trouble::NoNumber:
        return "none";
    case Trouble::NotANumber:
        return "nan";
    }
    return "?";
}

// "S:dq@8:U+0022 N:nan@3:U+0070": landing, trouble, place, character, for each finding.
std::string describe(const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings) {
        char character[16];
        std::snprintf(character, sizeof character, "U+%04X", static_cast<unsigned>(f.character));
        if (!out.empty()) {
            out += ' ';
        }
        out += std::string(landingCode(f.where)) + ":" + troubleCode(f.what) + "@" + std::to_string(f.at) + ":" +
               character;
    }
    return out;
}

struct Case {
    Landing lands;
    std::string_view text;
    std::string_view expected;
};

// Written from what a browser does with the composed text.
const Case kCases[] = {
    // A "..." string in a script block.
    {S, "He said \"hi\"", "S:dq@8:U+0022"},
    {S, "He said \\\"hi\\\"", ""},    // escaped quotes stay in the string
    {S, "a\\\\\"", "S:dq@3:U+0022"},  // an escaped backslash, then a quote that ends the string
    {S, "'single'", ""},
    {S, "line\nbreak", "S:br@4:U+000A"},
    {S, "line\r\nbreak", "S:br@4:U+000D"},
    {S, "go on\\\nhere", ""},    // a backslash before the break continues the string
    {S, "go on\\\r\nhere", ""},  // CR LF after a backslash counts as one break
    {S, "ends with \\", "S:bs@10:U+005C"},
    {S, "ends with \\\\", ""},
    {S, "ends with \\\\\\", "S:bs@12:U+005C"},
    {S, "x</ScRiPt>", "S:end@1:U+003C"},
    {S, "<\\/script>", ""},
    {S, "</scrip", ""},
    {S, "\"\n\"\n</SCRIPT>\\", "S:dq@0:U+0022 S:br@1:U+000A S:bs@13:U+005C S:end@4:U+003C"},
    {S, "ここに表示する文", ""},
    {S, "「引用」と“引用”", ""},
    // A '...' string in a script that stands in a "..." attribute.
    {SA, "it's", "SA:sq@2:U+0027"},
    {SA, "it\\'s", ""},
    {SA, "say \"hi\"", "SA:dq@4:U+0022"},
    {SA, "say \\\"hi\\\"", "SA:dq@5:U+0022"},  // the attribute ends before the script reads a backslash
    {SA, "tail\\", "SA:bs@4:U+005C"},
    {SA, "a\nb", "SA:br@1:U+000A"},
    {SA, "</script>", ""},
    {SA, "http://example.com/?a=1&b=2", ""},
    // A "..." attribute value.
    {A, "say \"hi\"", "A:dq@4:U+0022"},
    {A, "it's", ""},
    {A, "tail\\", ""},
    {A, "a\nb", ""},
    {A, "</script>", ""},
    // A '...' attribute value that the page's script writes.
    {SQ, "it's.png", "SQ:sq@2:U+0027"},
    {SQ, "\"x\".png", ""},
    // Running text: markup is the user's own.
    {T, "<b>\"it's\"</b>\n</script>\\", ""},
    // A number.
    {N, "1000", ""},
    {N, " 1000 ", ""},
    {N, "\t30\t", ""},
    {N, "1.5", ""},
    {N, "0", ""},
    {N, "", "N:none@0:U+0000"},
    {N, "   ", "N:none@0:U+0000"},
    {N, "１０００", "N:nan@0:U+FF11"},
    {N, "100px", "N:nan@3:U+0070"},
    {N, "1.2.3", "N:nan@3:U+002E"},
    {N, ".", "N:nan@0:U+002E"},
    {N, "-5", "N:nan@0:U+002D"},
    {N, "10 00", "N:nan@2:U+0020"},
    {N, "5０", "N:nan@1:U+FF10"},
    // Several landings at once, each on its own.
    {S | N, "100\"", "S:dq@3:U+0022 N:nan@3:U+0022"},
    {S | A, "a\"b", "S:dq@1:U+0022 A:dq@1:U+0022"},
    {S | SQ, "it's", "SQ:sq@2:U+0027"},
    {S | T, "<b>\"</b>", "S:dq@3:U+0022"},
    {A | N, "", "N:none@0:U+0000"},
    {Landing::None, "\"'\n\\", ""},
    // Places count bytes of UTF-8; the character is the whole code point.
    {S, "😀\"", "S:dq@4:U+0022"},
    {N, "😀", "N:nan@0:U+1F600"},
    {N, "\xE3\x81", "N:nan@0:U+FFFD"},
};

class CheckTable : public ::testing::TestWithParam<Case> {};

TEST_P(CheckTable, FindsWhatBreaksTheSnippet)
{
    const Case& c = GetParam();
    EXPECT_EQ(describe(catalogue::checkText(c.text, c.lands)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Landings, CheckTable, ::testing::ValuesIn(kCases));

TEST(CheckText, Utf16PlacesCountUnits)
{
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u"😀\""), S)), "S:dq@2:U+0022");
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u"x😀"), N)), "N:nan@0:U+0078");
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u"😀"), N)), "N:nan@0:U+1F600");
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u"it's\\"), SA)), "SA:sq@2:U+0027 SA:bs@4:U+005C");
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u"x</SCRIPT"), S)), "S:end@1:U+003C");
    EXPECT_EQ(describe(catalogue::checkText(std::u16string_view(u" 42 "), N)), "");
}

// Every piece that puts the user's text into the snippet says where it lands.
TEST(CheckText, EveryUsersPieceHasALanding)
{
    for (const auto& t : catalogue::TemplateCatalogue::instance()) {
        SCOPED_TRACE(t.number);
        for (const auto& piece : t.composition) {
            if (const auto* f = std::get_if<catalogue::FieldText>(&piece)) {
                EXPECT_NE(f->lands, Landing::None) << "field " << f->field;
            } else if (const auto* list = std::get_if<catalogue::ArrayLiteral>(&piece)) {
                EXPECT_NE(list->lands, Landing::None) << "item list";
            }
        }
    }
}

// Where each field lands, as the compositions put it: the union over the pieces.
TEST(CheckText, LandingsAsRecorded)
{
    const std::map<int, std::vector<Landing>> fields = {
        {1, {S, S}},
        {6, {S | T, S | T, S | T, S | T, S | T, S | T, S | T}},
        {8, {S, S}},
        {9, {S, S, A | N}},
        {10, {S}},
        {11, {A}},
        {12, {A}},
        {13, {A}},
        {14, {A}},
        {15, {SA, SA, A}},
        {16, {A, SA}},
        {17, {T, S, S | N, S | N}},
        {18, {A, S, S | N, S | N}},
        {23, {S | A, S, A}},
        {24, {T}},
        {25, {A}},
        {28, {N}},
        {29, {A}},
        {30, {T, N}},
        {31, {T}},
    };
    const std::map<int, Landing> entries = {{7, S | T}, {31, S}, {32, S | SQ}};
    for (const auto& t : catalogue::TemplateCatalogue::instance()) {
        SCOPED_TRACE(t.number);
        std::vector<Landing> landed;
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            landed.push_back(catalogue::fieldLanding(t, static_cast<int>(i)));
        }
        const auto f = fields.find(t.number);
        EXPECT_EQ(landed, f == fields.end() ? std::vector<Landing>{} : f->second);
        const auto e = entries.find(t.number);
        EXPECT_EQ(catalogue::entryLanding(t), e == entries.end() ? Landing::None : e->second);
    }
}

TEST(CheckText, NoDefaultWarns)
{
    for (const auto& t : catalogue::TemplateCatalogue::instance()) {
        SCOPED_TRACE(t.number);
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            const Landing lands = catalogue::fieldLanding(t, static_cast<int>(i));
            EXPECT_EQ(describe(catalogue::checkText(t.fields[i].defaultText, lands)), "") << t.fields[i].name;
        }
        if (t.itemList) {
            EXPECT_EQ(describe(catalogue::checkText(t.itemList->startText, catalogue::entryLanding(t))), "");
        }
    }
}

// The fuzzer's saved inputs, cut into texts as the fuzzer cuts them (after its two leading
// bytes, a backslash and the next byte end a text, two backslashes stand for one), each
// checked as if it landed everywhere at once.
std::vector<std::string> corpusTexts(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> texts(1);
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 1 < bytes.size()) {
            ++i;
            if (bytes[i] == '\\') {
                texts.back() += '\\';
            } else {
                texts.emplace_back();
            }
        } else {
            texts.back() += bytes[i];
        }
    }
    return texts;
}

TEST(CheckText, FuzzerInputsAsASecondTable)
{
    const std::string h = "N:nan@0:U+0068";  // an address: no number, nothing else
    const std::map<std::string, std::vector<std::string>> expected = {
        {"defaults-first-draw-0", {"N:nan@0:U+3053", "N:nan@0:U+002D", ""}},
        {"digits-next-to-the-number", {"", "", "", ""}},
        {"last-draw-999-quotes-and-brackets",
         {"S:dq@0:U+0022 SA:dq@0:U+0022 SA:sq@4:U+0027 A:dq@0:U+0022 SQ:sq@4:U+0027 N:nan@0:U+0022", "N:nan@0:U+0061",
          "S:end@0:U+003C N:nan@0:U+003C", "N:none@0:U+0000", "N:none@0:U+0000"}},
        {"line-breaks-at-the-ends",
         {"S:br@0:U+000D SA:br@0:U+000D N:nan@0:U+000D", "S:br@0:U+000A SA:br@0:U+000A N:nan@0:U+000A",
          "S:br@5:U+000D SA:br@5:U+000D N:nan@0:U+0074", "S:br@0:U+000D SA:br@0:U+000D N:nan@0:U+000D"}},
        {"many-entries-one-short", std::vector<std::string>(40, h)},
        {"nul-and-broken-utf8", {"N:nan@0:U+0000", "N:nan@0:U+FFFD", "N:nan@0:U+FFFD", "N:nan@0:U+FFFD"}},
        {"outside-the-bmp-one-more", {"N:nan@0:U+1F600", "N:nan@0:U+20BB7", "N:nan@0:U+1F600"}},
    };
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MURELIK_FUZZ_CORPUS)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto e = expected.find(name);
        ASSERT_NE(e, expected.end()) << "a saved input without expectations";
        std::vector<std::string> found;
        for (const std::string& text : corpusTexts(entry.path())) {
            found.push_back(describe(catalogue::checkText(text, kEverywhere)));
        }
        EXPECT_EQ(found, e->second);
        ++files;
    }
    EXPECT_EQ(files, expected.size());
}

}  // namespace
