// Templates 27 to 30: the random background colour at each load, at an interval and at a
// button's click, and the growing text. Their texts and compositions are checked with every
// template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

// Checks templates 27 to 30 in three steps: the record as a whole, each field with its caption,
// and the script lines that set the colour. The first two are tables, with a row for each template
// and a row for each field, so a new field needs both a new row and a higher field count. The last
// test works on text instead, searching the stored code and the code composed from default and
// empty fields for the same block of lines.
struct RecordCase {
    int number;
    std::string title;
    std::string description;
    Kind kind;
    std::size_t fieldCount;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class ColourRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ColourRecord, TitleDescriptionAndPanel)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    // The height is not in the table because these four templates share it.
    EXPECT_EQ(t.descriptionHeight, 375);
    EXPECT_EQ(t.kind, c.kind);
    // Every field has its caption and the panels hold nothing else.
    EXPECT_EQ(t.fields.size(), c.fieldCount);
    // Labels are compared with the same count as fields, so template 27, with 0, must have
    // neither.
    EXPECT_EQ(t.labels.size(), c.fieldCount);
    EXPECT_TRUE(t.demoButtons.empty());
    EXPECT_FALSE(t.itemList.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ColourRecord,
    ::testing::Values(
        RecordCase{27, "ページが表示されるたびに違う背景色にする",
                   "ページが表示されるたびに違う背景色になります。好きな場所に貼り付けてください。", Kind::Fixed, 0},
        RecordCase{28, "一定の時間ごとに背景色を変える",
                   "一定の時間ごとに背景を変えます。時間は1000で一秒になります。好きな場所に貼り付けてください。",
                   Kind::FieldComposed, 1},
        RecordCase{29, "ボタンで背景色を変える",
                   "背景色を変更するためのボタンを表示します。表示したい部分に貼り付けてください。",
                   Kind::FieldComposed, 1},
        RecordCase{30, "文字を拡大しながら表示",
                   "指定したサイズまで文字を拡大していきます。表示したい部分に貼り付けてください。",
                   Kind::FieldComposed, 2}));

class ColourField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ColourField, NameDefaultPlaceAndCaption)
{
    expectFieldAndCaption(GetParam());
}

// A row starts with the template's number and the field's index in that record, then gives the
// field's name, default and rectangle, and last the label's name, text and rectangle. Template 30
// has two rows, for indexes 0 and 1, in line with its field count of 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, ColourField,
    ::testing::Values(
        FieldCase{
            28, 0, "Text33", "1000", {1440, 840, 1935, 255}, "Label30", "変化させる間隔：", {240, 840, 1335, 255}},
        FieldCase{29,
                  0,
                  "Text34",
                  "背景を変える",
                  {1320, 840, 5655, 255},
                  "Label31",
                  "ボタンの表示：",
                  {240, 840, 1335, 255}},
        FieldCase{30,
                  0,
                  "Text36",
                  "ここに表示する文を入力してください。",
                  {1320, 720, 5655, 255},
                  "Label32",
                  "表示する文字：",
                  {240, 720, 1575, 255}},
        FieldCase{
            30, 1, "Text37", "30", {1560, 1200, 1335, 255}, "Label33", "最終的なサイズ：", {240, 1200, 1335, 255}}));

TEST(ColourTemplates, EveryColourTextKeepsTheMultiplier257)
{
    // The four lines are searched for as one string, so their order, their line breaks and the
    // absence of anything between them all matter.
    const std::string colourLines =
        "color1=Math.floor(Math.random()*257);\r\n"
        "color2=Math.floor(Math.random()*257);\r\n"
        "color3=Math.floor(Math.random()*257);\r\n"
        "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n";
    // Template 27 is fixed and has only its stored text. For 28 and 29 the composed code is tried
    // with the default and with an empty field, since neither may alter the colour lines.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"stored 27", std::string(templateNo(27).initialCode)},
        {"stored 28", std::string(templateNo(28).initialCode)},
        {"stored 29", std::string(templateNo(29).initialCode)},
        {"composed 28", compose(28, {"1000"})},
        {"composed 28, empty", compose(28, {""})},
        {"composed 29", compose(29, {"背景を変える"})},
        {"composed 29, empty", compose(29, {""})},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        // Three matches in the text and, on the next line, one whole block that itself holds
        // three: together they show that the multiplier stands nowhere outside the block.
        EXPECT_EQ(occurrences(text, "*257);\r\n"), 3u);
        EXPECT_EQ(occurrences(text, colourLines), 1u);
        // This searches the entire text, field values included, so a default that contained these
        // digits would fail here too.
        EXPECT_EQ(text.find("256"), std::string::npos);
    }
}

}  // namespace
