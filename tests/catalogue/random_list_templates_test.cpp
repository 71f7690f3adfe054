// Templates 7, 31 and 32: a random sentence, link or image from the list the user builds. Their
// texts and compositions are checked with every template's (composition_rules_test.cpp); here,
// the array literal and the count.
#include "expect.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

// Scripts composed from a list of entries are compared in two ways: with complete literal texts,
// and with the template's stored composition filled in with an expected array literal and count.
// The literals pin the script around the list, and the filled compositions let many lists be tried
// without repeating that script. A separate table checks the panel in which the user builds the
// list, that is the entry box, the add button, the list and the remove button. The same entry
// lists run through all three templates, so their treatment of entries has to agree.
const std::string kLinkText = "ランダムリンク";

// Written out in full and not built by link31, so that a change to the stored composition cannot
// alter the expectation along with the result.
const std::string kTwoLinks31 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array(\"a.html\",\"b.html\");\r\nfunction rndlink(){\r\n"
    "rnd31=Math.floor(Math.random()*2);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
    "<a href=\"javascript:rndlink()\">ランダムリンク</a>";
const std::string kOneImage32 = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndimg=new Array(\"a.gif\");\r\n"
                                "rnd32=Math.floor(Math.random()*1);\r\n"
                                "document.write(\"<img src='\" + rndimg[rnd32] + \"'>\");\r\n// -->\r\n</SCRIPT>";

// The three scripts around a given array literal and count.
std::string sentence7(const std::string& array, const std::string& count)
{
    // The array text arrives with its quotes and commas and the count as decimal digits. Since the
    // surrounding script is the template's own, this expectation tests only what lands in the two
    // places.
    return filled(textsOf(7).composition, {{"ITEMS", array}, {"COUNT", count}});
}

std::string link31(const std::string& array, const std::string& count, const std::string& linkText)
{
    return filled(textsOf(31).composition, {{"ITEMS", array}, {"COUNT", count}, {"Text38", linkText}});
}

std::string image32(const std::string& array, const std::string& count)
{
    return filled(textsOf(32).composition, {{"ITEMS", array}, {"COUNT", count}});
}

// A rect as four numbers, which the test framework compares and prints.
std::array<int, 4> box(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Expected contents of one template's itemList, in the order entry, add button, list, remove
// button; the control names differ between templates and are compared exactly.
struct PanelCase {
    int number;
    std::string title;
    std::string description;
    std::string entryName;
    std::string startText;
    Rect entryRect;
    std::string addName;
    Rect addRect;
    std::string listName;
    Rect listRect;
    std::string removeName;
    Rect removeRect;
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << "template " << c.number; }
};

// Neighbouring controls overlap by 15 units. For template 7 the entry ends at 600 + 255 = 855 and
// the list starts at 840; the entry's right edge is 240 + 6255 = 6495 and the buttons start at
// 6480. Template 31 has the same layout 120 units lower, which makes room for its link text field.
// Descriptions are compared character by character, wide blanks and punctuation included.
const PanelCase kPanels[] = {
    {7,
     "ランダムに文章を表示",
     "ランダムに文章を表示します。追加ボタンを押してランダムに表示する文を入力してください。　　　　表示したい部分に貼り付けてください。",
     "Text4",
     "",
     {240, 600, 6255, 255},
     "Command2",
     {6480, 600, 495, 255},
     "List2",
     {240, 840, 6255, 720},
     "Command3",
     {6480, 840, 495, 735}},
    {31,
     "ランダムリンクを表示",
     "ランダムにリンクします。表示したい部分に貼り付けてください。",
     "Text35",
     "http://",
     {240, 720, 6255, 255},
     "Command6",
     {6480, 720, 495, 255},
     "List3",
     {240, 960, 6255, 720},
     "Command5",
     {6480, 960, 495, 735}},
    {32,
     "画像をランダムに表示",
     "画像をランダムに表示します。。表示したい部分に貼り付けてください。",
     "Text40",
     "",
     {240, 600, 6255, 255},
     "Command7",
     {6480, 600, 495, 255},
     "List4",
     {240, 840, 6255, 720},
     "Command8",
     {6480, 840, 495, 735}},
};

class RandomListPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(RandomListPanel, RecordAsShown)
{
    const PanelCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, 375);
    EXPECT_EQ(t.kind, Kind::ListComposed);
    EXPECT_TRUE(t.demoButtons.empty());
    // Has to be fatal, since the next line dereferences the optional and that is undefined when it
    // is empty.
    ASSERT_TRUE(t.itemList.has_value());
    const auto& list = *t.itemList;
    EXPECT_EQ(list.entryName, c.entryName);
    EXPECT_EQ(list.startText, c.startText);
    EXPECT_EQ(box(list.entryRect), box(c.entryRect));
    EXPECT_EQ(list.add.name, c.addName);
    EXPECT_EQ(list.add.caption, "追加");
    EXPECT_EQ(box(list.add.rect), box(c.addRect));
    EXPECT_EQ(list.listName, c.listName);
    EXPECT_EQ(box(list.listRect), box(c.listRect));
    EXPECT_EQ(list.remove.name, c.removeName);
    EXPECT_EQ(list.remove.caption, "削除");
    EXPECT_EQ(box(list.remove.rect), box(c.removeRect));
}

INSTANTIATE_TEST_SUITE_P(Panels, RandomListPanel, ::testing::ValuesIn(kPanels));

TEST(RandomListTemplates, LinkTextFieldAndItsCaption)
{
    const auto& t = templateNo(31);
    ASSERT_EQ(t.fields.size(), 1u);
    EXPECT_EQ(t.fields[0].name, "Text38");
    EXPECT_EQ(t.fields[0].defaultText, kLinkText);
    // The field ends at 465 + 255 = 720, exactly where the entry box of template 31 begins.
    EXPECT_EQ(box(t.fields[0].rect), box({960, 465, 6015, 255}));
    ASSERT_EQ(t.labels.size(), 1u);
    // Fatal like the size check before it, because the lines below read the label at index 0 as
    // this field's caption.
    ASSERT_EQ(t.fields[0].caption, 0);
    EXPECT_EQ(t.labels[0].name, "Label34");
    EXPECT_EQ(t.labels[0].text, "リンク文：");
    EXPECT_EQ(box(t.labels[0].rect), box({240, 480, 1215, 255}));

    for (int n : {7, 32}) {
        EXPECT_TRUE(templateNo(n).fields.empty()) << n;
        EXPECT_TRUE(templateNo(n).labels.empty()) << n;
    }
}

TEST(RandomListTemplates, TextsOfTheExamples)
{
    // With no entries, template 7 must give the same text as its stored default.
    EXPECT_EQ(compose(7, {}), textsOf(7).fromDefaults);
    EXPECT_EQ(compose(31, {kLinkText}, {"a.html", "b.html"}), kTwoLinks31);
    EXPECT_EQ(compose(32, {}, {"a.gif"}), kOneImage32);
    // An empty add to template 31 leaves one empty entry.
    const std::string oneEmpty = compose(31, {kLinkText}, {""});
    EXPECT_NE(oneEmpty.find("\r\nrndurl = new Array(\"\");\r\n"), std::string::npos) << oneEmpty;
    // An empty string is an entry of its own and counts as 1; only a list without entries gives
    // Array() and the factor 0.
    EXPECT_NE(oneEmpty.find("\r\nrnd31=Math.floor(Math.random()*1);\r\n"), std::string::npos) << oneEmpty;
}

TEST(RandomListTemplates, RemovingTheOnlyImageLeavesTheEmptyScript)
{
    // Removal is represented by composing the list as it is before and after; no button is pressed
    // here.
    EXPECT_EQ(compose(32, {}, {"a.gif"}), kOneImage32);
    const std::string code = compose(32, {}, {});
    EXPECT_EQ(code, textsOf(32).fromDefaults);
    EXPECT_NE(code.find("\r\nrndimg=new Array();\r\nrnd32=Math.floor(Math.random()*0);\r\n"), std::string::npos);
}

TEST(RandomListTemplates, LinkTextGoesInUnchangedAndLeavesTheArray)
{
    // An empty link text must stay empty and not fall back to the default, so the anchor ends up
    // with nothing between its tags.
    EXPECT_EQ(compose(31, {""}, {"a.html", "b.html"}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array(\"a.html\",\"b.html\");\r\n"
              "function rndlink(){\r\nrnd31=Math.floor(Math.random()*2);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n"
              "// -->\r\n</SCRIPT>\r\n<a href=\"javascript:rndlink()\"></a>");
    EXPECT_EQ(compose(31, {""}, {}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array();\r\nfunction rndlink(){\r\n"
              "rnd31=Math.floor(Math.random()*0);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href=\"javascript:rndlink()\"></a>");
    // Quotes, markup, a wide ampersand and a character beyond 16 bits have to pass through
    // unchanged. In the C++ literal \\n is a backslash followed by n, not a line break.
    const std::string hostile = "<img src=\"x\">'\\n\" ＆ 😀";
    EXPECT_EQ(compose(31, {hostile}, {"a.html"}), link31("\"a.html\"", "1", hostile));
}

// The items are the input; array and count are the texts expected in their place, the same for all
// three templates.
struct EntriesCase {
    const char* what;
    std::vector<std::string> items;
    std::string array;
    std::string count;
    friend void PrintTo(const EntriesCase& c, std::ostream* os) { *os << c.what; }
};

class RandomListEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(RandomListEntries, StandInTheArrayInListOrderWithTheirCount)
{
    const EntriesCase& c = GetParam();
    EXPECT_EQ(compose(7, {}, c.items), sentence7(c.array, c.count));
    EXPECT_EQ(compose(31, {kLinkText}, c.items), link31(c.array, c.count, kLinkText));
    EXPECT_EQ(compose(32, {}, c.items), image32(c.array, c.count));
}

// Entries go between quotes exactly as typed: not sorted, trimmed, merged or escaped. A comma
// inside an entry does not raise the count, so "a,b" and "c" make 2, and empty entries count too,
// so three entries with only the middle one filled make 3. Tests are named by index because the
// descriptions contain blanks, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Lists, RandomListEntries,
    ::testing::Values(
        EntriesCase{"empty", {}, "", "0"}, EntriesCase{"one", {"a"}, "\"a\"", "1"},
        EntriesCase{"two", {"a", "b"}, "\"a\",\"b\"", "2"}, EntriesCase{"not sorted", {"b", "a"}, "\"b\",\"a\"", "2"},
        EntriesCase{"duplicate", {"a", "a"}, "\"a\",\"a\"", "2"}, EntriesCase{"empty entry", {""}, "\"\"", "1"},
        EntriesCase{"empty entries around one", {"", "x", ""}, "\"\",\"x\",\"\"", "3"},
        EntriesCase{"quote", {"say \"hi\""}, "\"say \"hi\"\"", "1"},
        EntriesCase{"comma", {"a,b", "c"}, "\"a,b\",\"c\"", "2"},
        EntriesCase{"markup and backslash", {"<b>'x'</b>\\"}, "\"<b>'x'</b>\\\"", "1"},
        EntriesCase{"blanks and wide characters", {" ", "　ようこそ ", "😀𠮷"}, "\" \",\"　ようこそ \",\"😀𠮷\"", "3"},
        EntriesCase{"ten",
                    {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                    "\"0\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"",
                    "10"}),
    [](const ::testing::TestParamInfo<EntriesCase>& info) { return "case" + std::to_string(info.index); });

// Beyond 32767 entries the count and the positions must not wrap round.
TEST(RandomListTemplates, LongListsKeepTheirCount)
{
    // These sizes lie at and past the limits of 16 bits: cut down to that width, 65536 would come
    // out as 0 and 100001 as 34465.
    for (int size : {32767, 32768, 65536, 100001}) {
        SCOPED_TRACE(size);
        std::vector<std::string> items;
        std::string array;
        for (int i = 0; i < size; ++i) {
            items.push_back("p" + std::to_string(i) + ".gif");
            // Builds the expected literal beside the items, with a comma before every entry but
            // the first: "p0.gif","p1.gif". Numbered names make a lost, repeated or swapped entry
            // visible.
            array += (i == 0 ? "\"" : ",\"") + items.back() + "\"";
        }
        EXPECT_EQ(compose(32, {}, items), image32(array, std::to_string(size)));
    }
}

}  // namespace
