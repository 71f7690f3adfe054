// Where the composer puts each field's text and each list entry, as it says with the code.
#include "compose.h"
#include "fixed_random.h"
#include "template_catalogue.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using catalogue::Composition;
using catalogue::Place;
using catalogue::SnippetTemplate;

const SnippetTemplate& snippet(int number)
{
    return catalogue::TemplateCatalogue::instance().at(number);
}

// A text for each field that no template's own text holds, of 11 bytes and 5 UTF-16 units:
// a bracket of three bytes, the field's digit, a letter outside the BMP, a closing bracket.
std::string marker(std::size_t field)
{
    return "⟦" + std::to_string(field) + "𝑥⟧";
}

std::vector<std::string> markers(const SnippetTemplate& t)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        out.push_back(marker(i));
    }
    return out;
}

std::size_t occurrences(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A place holds its text in the code's bytes and in its UTF-16 units.
void expectHolds(const Composition& c, const Place& place, const std::string& text)
{
    EXPECT_EQ(c.code.substr(place.byte, place.bytes), text);
    EXPECT_EQ(catalogue::toUtf16(c.code).substr(place.unit, place.units), catalogue::toUtf16(text));
}

struct FieldsCase {
    int number;
    std::vector<std::string> names;  // the fields whose texts the code holds, in the code's order
    friend void PrintTo(const FieldsCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class FieldPlaces : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FieldPlaces, EveryFieldTextWhereThePiecesPutIt)
{
    const SnippetTemplate& t = snippet(GetParam().number);
    const std::vector<std::string> fields = markers(t);
    testing_support::FixedRandom random(305);
    const Composition c = catalogue::composeWithPlaces(t, fields, {}, random);
    EXPECT_EQ(c.code, catalogue::composeCode(t, fields, {}, random));
    std::vector<std::string> names;
    for (const Place& place : c.fields) {
        ASSERT_GE(place.source, 0);
        ASSERT_LT(static_cast<std::size_t>(place.source), t.fields.size());
        names.emplace_back(t.fields[static_cast<std::size_t>(place.source)].name);
        expectHolds(c, place, fields[static_cast<std::size_t>(place.source)]);
    }
    EXPECT_EQ(names, GetParam().names);
    // Each text stands nowhere else.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(occurrences(c.code, fields[i]), static_cast<std::size_t>(std::count_if(
                                                      c.fields.begin(), c.fields.end(),
                                                      [&](const Place& p) { return p.source == static_cast<int>(i); })))
            << t.fields[i].name;
    }
    EXPECT_TRUE(c.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Composed, FieldPlaces,
    ::testing::Values(FieldsCase{1, {"Text2(0)", "Text2(1)"}},
                      FieldsCase{6,
                                 {"Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)", "Text3(4)", "Text3(5)", "Text3(6)"}},
                      FieldsCase{8, {"Text5", "Text9"}}, FieldsCase{9, {"Text6", "Text8", "Text7"}},
                      FieldsCase{10, {"Text10"}}, FieldsCase{11, {"Text11"}}, FieldsCase{12, {"Text12"}},
                      FieldsCase{13, {"Text13"}}, FieldsCase{14, {"Text14"}},
                      FieldsCase{15, {"Text17", "Text15", "Text16"}}, FieldsCase{16, {"Text18", "Text19"}},
                      FieldsCase{17, {"Text21", "Text22", "Text23", "Text20"}},
                      FieldsCase{18, {"Text26", "Text25", "Text24", "Text27"}},
                      FieldsCase{23, {"Text29", "Text28", "Text30", "Text28"}}, FieldsCase{24, {"Text31"}},
                      FieldsCase{25, {"Text32"}}, FieldsCase{28, {"Text33"}}, FieldsCase{29, {"Text34"}},
                      FieldsCase{30, {"Text37", "Text36"}}, FieldsCase{31, {"Text38"}}),
    [](const auto& info) { return "t" + std::to_string(info.param.number); });

constexpr std::string_view kHead = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n";

// Where the texts land, counted from the literals before them.
TEST(FieldPlaces, StartRightAfterTheTextBeforeThem)
{
    testing_support::FixedRandom random(305);
    {
        const std::string before = std::string(kHead) + "alert(\"";
        const Composition c = catalogue::composeWithPlaces(snippet(10), std::vector<std::string>{"ここ"}, {}, random);
        EXPECT_EQ(c.fields, (std::vector<Place>{{0, before.size(), 6, before.size(), 2}}));
    }
    {
        const std::string first = std::string(kHead) +
                                  "myDate = new Date();\r\nh = myDate.getHours();\r\nm = myDate.getMinutes();\r\n"
                                  "alert(\"";
        const std::string second = first + marker(0) + "\"+h+\"時\"+m+\"分\"+\"";
        const Composition c = catalogue::composeWithPlaces(snippet(1), markers(snippet(1)), {}, random);
        EXPECT_EQ(c.fields, (std::vector<Place>{{0, first.size(), 11, first.size(), 5},
                                                {1, second.size(), 11, catalogue::toUtf16(second).size(), 5}}));
        // 時 and 分 take three bytes and one unit each, the first field's text eleven bytes and five units.
        EXPECT_EQ(second.size() - catalogue::toUtf16(second).size(), 2 * 2 + 6);
    }
    {
        // Text28 twice, after the image number and in the tag; empty texts have places too.
        const std::string out = std::string(kHead) + "function over() {\r\ndocument.photo305.src=\"\";\r\n}\r\n"
                                                     "function out() {\r\ndocument.photo305.src=\"";
        const std::string link = out + "\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"";
        const std::string tag = link + "\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo305\" src=\"";
        const std::size_t over = out.find("src=\"") + 5;
        const Composition c = catalogue::composeWithPlaces(snippet(23), std::vector<std::string>(3), {}, random);
        EXPECT_EQ(c.fields, (std::vector<Place>{{1, over, 0, over, 0},
                                                {0, out.size(), 0, out.size(), 0},
                                                {2, link.size(), 0, link.size(), 0},
                                                {0, tag.size(), 0, tag.size(), 0}}));
    }
}

// Each entry stands inside its quotes, in list order, the empty one and one with a quote too.
TEST(EntryPlaces, EachEntryInsideItsQuotes)
{
    const std::vector<std::string> items = {"a", "", "あ\"𝑥", "http://www.example.com/"};
    for (const auto& [number, before] : {std::pair{7, "rndbun = new Array(\""}, std::pair{31, "rndurl = new Array(\""},
                                         std::pair{32, "rndimg=new Array(\""}}) {
        const SnippetTemplate& t = snippet(number);
        testing_support::FixedRandom random(305);
        const std::vector<std::string> fields = markers(t);
        const Composition c = catalogue::composeWithPlaces(t, fields, items, random);
        EXPECT_EQ(c.code, catalogue::composeCode(t, fields, items, random));
        ASSERT_EQ(c.entries.size(), items.size()) << number;
        const std::size_t first = kHead.size() + std::string_view(before).size();
        EXPECT_EQ(c.entries[0].byte, first) << number;
        EXPECT_EQ(c.entries[0].unit, first) << number;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(c.entries[i].source, static_cast<int>(i));
            expectHolds(c, c.entries[i], items[i]);
            EXPECT_EQ(c.code[c.entries[i].byte - 1], '"');
            EXPECT_EQ(c.code[c.entries[i].byte + c.entries[i].bytes], '"');
            if (i > 0) {  // "," and two quotes between
                EXPECT_EQ(c.entries[i].byte, c.entries[i - 1].byte + c.entries[i - 1].bytes + 3);
                EXPECT_EQ(c.entries[i].unit, c.entries[i - 1].unit + c.entries[i - 1].units + 3);
            }
        }
        EXPECT_EQ(c.entries[2].bytes, 8u);
        EXPECT_EQ(c.entries[2].units, 4u);
    }
}

TEST(Places, NoneForAFixedTemplateAndForAFieldNotPassed)
{
    testing_support::FixedRandom random(305);
    const Composition fixed = catalogue::composeWithPlaces(snippet(0), {}, {}, random);
    EXPECT_EQ(fixed.code, snippet(0).initialCode);
    EXPECT_TRUE(fixed.fields.empty());
    EXPECT_TRUE(fixed.entries.empty());
    // One field short: its place is there, of no length, where its text would stand.
    const Composition shortOne =
        catalogue::composeWithPlaces(snippet(16), std::vector<std::string>{"label"}, {}, random);
    ASSERT_EQ(shortOne.fields.size(), 2u);
    EXPECT_EQ(shortOne.fields[1].source, 1);
    EXPECT_EQ(shortOne.fields[1].bytes, 0u);
    EXPECT_EQ(shortOne.code.substr(shortOne.fields[1].byte - 7, 9), "alert('')");
}

// Eight bytes at a time and the rest one by one: every length around a word, and characters of
// every width across a word's boundary.
TEST(Utf16, LengthAndTextOfValidUtf8)
{
    for (std::string_view piece : {"a", "é", "時", "𝑥"}) {
        std::string text;
        std::u16string expected;
        for (int n = 0; n < 20; ++n) {
            EXPECT_EQ(catalogue::utf16Length(text), expected.size()) << text;
            EXPECT_EQ(catalogue::toUtf16(text), expected) << text;
            text += piece;
            expected += piece == "a" ? u"a" : piece == "é" ? u"é" : piece == "時" ? u"時" : u"𝑥";
            text += 'b';
            expected += u'b';
        }
    }
}

TEST(Utf16, BrokenBytesStandForReplacementCharacters)
{
    EXPECT_EQ(catalogue::toUtf16("a\xFF"
                                 "b"),
              u"a\uFFFD"
              "b");
    EXPECT_EQ(catalogue::toUtf16("\xE6\x99"), u"\uFFFD\uFFFD");                      // cut short
    EXPECT_EQ(catalogue::toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");                      // too long a form of '/'
    EXPECT_EQ(catalogue::toUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");            // a surrogate
    EXPECT_EQ(catalogue::toUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // past U+10FFFF
}

}  // namespace
