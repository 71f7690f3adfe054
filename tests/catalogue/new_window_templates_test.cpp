// Templates 17 to 22: a link and a button that open a sized window, and the fixed scripts that
// write the page's last-modified, modification and creation dates and its file size. Their
// texts and compositions are checked with every template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using catalogue::Kind;
using namespace testing_support;

// Literal tables of expectations are walked against the catalogue's records: one row per template
// for its texts and kind, and one row per input field for names, default texts and rectangles.
// Field rows are matched by index, so their order is itself under test, while the label of a field
// is found through the index in field.caption. The loops put many comparisons into one test, so a
// trace with the template number, and the field name where there is one, goes with each failure.
const std::string kDescription17 =
    "サイズを指定して新しいウィンドウを開くリンクラベルを表示します。表示したい部分に貼り付けてください。";

struct Record {
    int number;
    std::string_view title;
    std::string_view description;
    Kind kind;
};

// The first two rows only view the characters of kDescription17, which therefore has to stay
// defined above this table: within one file, such objects are initialized in order of definition.
const std::array<Record, 6> kRecords = {{
    {17, "サイズを指定して新しいウィンドウを開く（リンクラベル）", kDescription17, Kind::FieldComposed},
    {18, "サイズを指定して新しいウィンドウを開く（ボタン）", kDescription17, Kind::FieldComposed},
    {19, "最終更新日を表示", "最終更新日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed},
    {20, "修正日を表示", "修正日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed},
    {21, "作成日を表示", "作成日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed},
    {22, "ファイルサイズを表示", "ファイルサイズを表示します。表示したい部分に貼り付けてください。", Kind::Fixed},
}};

TEST(NewWindowTemplates, RecordsAsShown)
{
    for (const Record& r : kRecords) {
        SCOPED_TRACE(r.number);
        const auto& t = templateNo(r.number);
        EXPECT_EQ(t.title, r.title);
        EXPECT_EQ(t.description, r.description);
        EXPECT_EQ(t.descriptionHeight, 375);
        EXPECT_EQ(t.kind, r.kind);
        // Labels of the composed templates are left to FieldsAndCaptions, which expects one per
        // field.
        if (r.kind == Kind::Fixed) {
            EXPECT_TRUE(t.labels.empty());
        }
        EXPECT_TRUE(t.demoButtons.empty());
    }
}

struct FieldRow {
    std::string_view name;
    std::string_view defaultText;
    catalogue::Rect rect;
    std::string_view captionName;
    std::string_view captionText;
    catalogue::Rect captionRect;
};

// Link text, address, width and height, in that order for both templates.
const std::array<FieldRow, 4> kFields17 = {{
    {"Text20", "新しいウィンドウ", {960, 720, 6015, 255}, "Label17", "リンク文：", {240, 720, 735, 255}},
    {"Text21", "http://", {720, 1080, 6255, 255}, "Label18", "URL：", {240, 1080, 735, 255}},
    {"Text22", "100", {720, 1440, 975, 255}, "Label19", "横幅：", {240, 1440, 735, 255}},
    {"Text23", "100", {2400, 1440, 975, 255}, "Label20", "縦幅：", {1920, 1440, 855, 255}},
}};
// The names count down here, Text27 to Text24, where template 17 counts up, so one table cannot be
// derived from the other by an offset.
const std::array<FieldRow, 4> kFields18 = {{
    {"Text27", "新しいウィンドウ", {960, 720, 6015, 255}, "Label24", "リンク文：", {240, 720, 735, 255}},
    {"Text26", "http://", {720, 1080, 6255, 255}, "Label23", "URL：", {240, 1080, 735, 255}},
    {"Text25", "100", {720, 1440, 975, 255}, "Label22", "横幅：", {240, 1440, 735, 255}},
    {"Text24", "100", {2400, 1440, 975, 255}, "Label21", "縦幅：", {1920, 1440, 855, 255}},
}};

void expectRect(const catalogue::Rect& actual, const catalogue::Rect& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(NewWindowTemplates, FieldsAndCaptions)
{
    // Both arrays need the same length, since the braced list deduces one pair type for its
    // elements.
    for (const auto& [number, rows] : {std::pair{17, kFields17}, std::pair{18, kFields18}}) {
        const auto& t = templateNo(number);
        // Fatal, because the loop indexes t.fields by row; the label count may merely be expected,
        // as each caption index is bounded before use.
        ASSERT_EQ(t.fields.size(), rows.size());
        EXPECT_EQ(t.labels.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << number << " " << rows[i].name);
            const auto& field = t.fields[i];
            EXPECT_EQ(field.name, rows[i].name);
            EXPECT_EQ(field.defaultText, rows[i].defaultText);
            expectRect(field.rect, rows[i].rect);
            // Checked while still signed: a negative index cast to size_t would become a huge one.
            ASSERT_GE(field.caption, 0);
            ASSERT_LT(field.caption, static_cast<int>(t.labels.size()));
            const auto& caption = t.labels[static_cast<std::size_t>(field.caption)];
            EXPECT_EQ(caption.name, rows[i].captionName);
            EXPECT_EQ(caption.text, rows[i].captionText);
            expectRect(caption.rect, rows[i].captionRect);
        }
    }
}

}  // namespace
