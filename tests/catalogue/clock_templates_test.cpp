// Templates 0 to 6: the clocks and dates, stored whole, and the two that compose, the time
// between two texts of the user's in a message box and a sentence for each day of the week.
// Their texts and compositions are checked with every template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

// Checks the stored records of templates 0 to 6 against values written out by hand. The
// parameterised test takes one row for each template and compares what all seven have: title,
// description, height and kind. Templates 1 and 6 are the two with input fields, and each has a
// test of its own that follows a field's caption index to its label and compares names, texts and
// rectangles.
struct RecordCase {
    int number;
    std::string title;
    std::string description;
    int descriptionHeight;
    Kind kind;
    // GoogleTest finds this function by argument-dependent lookup and uses it to show the
    // parameter, so a failure names the template instead of dumping the whole row.
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class ClockRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ClockRecord, TitleAndDescription)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.number, c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, c.descriptionHeight);
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_FALSE(t.itemList.has_value());
    EXPECT_TRUE(t.demoButtons.empty());
    // Only fixed records are held to having no labels here; the label counts of 1 and 6 are
    // checked in their panel tests.
    if (c.kind == Kind::Fixed) {
        EXPECT_TRUE(t.labels.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllOfThem, ClockRecord,
    ::testing::Values(
        RecordCase{
            0, "時計○時○分をテキスト形式で表示（更新なし）",
            "○時○分を表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
            1215, Kind::Fixed},
        RecordCase{
            1, "時計○時○分をメッセージボックスに表示（更新なし）",
            "○時○分をメッセージボックスに表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。好きな場所に貼り付けてください。",
            495, Kind::FieldComposed},
        RecordCase{
            2, "時計○時○分○秒をテキストボックスに表示（更新あり）",
            "○時○分○秒をテキストボックスに表示します。時間は自動で更新されます。表示したい部分に貼り付けてください。",
            1215, Kind::Fixed},
        RecordCase{3, "時計○時○分○秒をボタンに表示（更新あり）",
                   "○時○分○秒をボタンに表示します。時間は自動で更新されます。表示したい部分に貼り付けてください。",
                   1215, Kind::Fixed},
        RecordCase{4, "日付○○○○年○月○日を表示",
                   "西暦年○月○日を表示します。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
                   1215, Kind::Fixed},
        RecordCase{5, "日付○月○日（○）を表示",
                   "○月○日（曜日）を表示します。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
                   1215, Kind::Fixed},
        RecordCase{6, "曜日により表示する文章を変える",
                   "曜日により表示する文章を変えます。表示したい部分に貼り付けてください。", 255,
                   Kind::FieldComposed}));

// One expectation for each member, so a failure tells which coordinate differs. It reports a line
// in this helper, not the caller's, which is why the loop over the days sets a trace with the
// field's name.
void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(ClockTemplates, MessageBoxPanel)
{
    const auto& t = templateNo(1);
    // ASSERT leaves the test at once, which keeps the indexing of fields below within bounds when
    // the record has too few.
    ASSERT_EQ(t.fields.size(), 2u);
    ASSERT_EQ(t.labels.size(), 2u);
    EXPECT_EQ(t.fields[0].name, "Text2(0)");
    EXPECT_EQ(t.fields[0].defaultText, "ただいまの時間は");
    expectRect(t.fields[0].rect, {240, 1080, 3495, 255});
    EXPECT_EQ(t.fields[1].name, "Text2(1)");
    EXPECT_EQ(t.fields[1].defaultText, "です。");
    expectRect(t.fields[1].rect, {4560, 1080, 2415, 255});

    // The caption above both fields belongs to the first one; the second has none of its own.
    ASSERT_GE(t.fields[0].caption, 0);
    // The check above must come first, since a caption of -1 cast to size_t would be a huge index.
    // An index past the end makes at() throw, which GoogleTest reports as a failure.
    const auto& caption = t.labels.at(static_cast<std::size_t>(t.fields[0].caption));
    EXPECT_EQ(caption.name, "Label3");
    EXPECT_EQ(caption.text, "メッセージボックスに表示する内容：");
    expectRect(caption.rect, {240, 720, 2535, 255});
    EXPECT_EQ(t.fields[1].caption, -1);

    // With exactly two labels, the one that is not the caption is the mark: caption 0 leaves label
    // 1, and caption 1 leaves label 0. The test therefore does not depend on the order of the
    // labels.
    const auto& mark = t.labels.at(t.fields[0].caption == 0 ? 1 : 0);
    EXPECT_EQ(mark.name, "Label2");
    EXPECT_EQ(mark.text, "○時○分");
    expectRect(mark.rect, {3840, 1080, 975, 255});
}

TEST(ClockTemplates, DayOfWeekPanelHasOneCaptionForEachDay)
{
    struct Day {
        std::string field;
        std::string defaultText;
        Rect fieldRect;
        std::string label;
        std::string caption;
        Rect labelRect;
    };
    // The days fill rows of three. Labels start at x 240, 2520 and 4800, a step of 2280, rows at y
    // 600, 960 and 1320, a step of 360, and each field starts 240 to the right of its label.
    // Saturday, the seventh, stands alone in the third row.
    const std::vector<Day> days = {
        {"Text3(0)", "ようこそ１", {480, 600, 1815, 255}, "Label4(0)", "日", {240, 600, 255, 255}},
        {"Text3(1)", "ようこそ２", {2760, 600, 1815, 255}, "Label4(1)", "月", {2520, 600, 255, 255}},
        {"Text3(2)", "ようこそ３", {5040, 600, 1815, 255}, "Label4(2)", "火", {4800, 600, 255, 255}},
        {"Text3(3)", "ようこそ４", {480, 960, 1815, 255}, "Label4(3)", "水", {240, 960, 255, 255}},
        {"Text3(4)", "ようこそ５", {2760, 960, 1815, 255}, "Label4(4)", "木", {2520, 960, 255, 255}},
        {"Text3(5)", "ようこそ６", {5040, 960, 1815, 255}, "Label4(5)", "金", {4800, 960, 255, 255}},
        {"Text3(6)", "ようこそ７", {480, 1320, 1815, 255}, "Label4(6)", "土", {240, 1320, 255, 255}},
    };
    const auto& t = templateNo(6);
    ASSERT_EQ(t.fields.size(), days.size());
    // As many labels as days, and the loop finds a differently named label for each day, so no
    // label is left without a field.
    EXPECT_EQ(t.labels.size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i].field);
        const auto& field = t.fields[i];
        EXPECT_EQ(field.name, days[i].field);
        EXPECT_EQ(field.defaultText, days[i].defaultText);
        expectRect(field.rect, days[i].fieldRect);
        ASSERT_GE(field.caption, 0);
        const auto& caption = t.labels.at(static_cast<std::size_t>(field.caption));
        EXPECT_EQ(caption.name, days[i].label);
        EXPECT_EQ(caption.text, days[i].caption);
        expectRect(caption.rect, days[i].labelRect);
    }
}

}  // namespace
