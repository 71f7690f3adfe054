// Templates 11 to 16: a form around one button that goes back, forward, reloads, prints, adds
// a favourite or shows a message box. Their texts and compositions are checked with every
// template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

// One expected row for the record tests. The strings are owned copies, so a row stays valid
// however GoogleTest stores the parameter.
struct RecordCase {
    int number;
    std::string title;
    std::string description;
    int descriptionHeight;
    // GoogleTest finds this through argument-dependent lookup and prints a failing parameter as
    // "template 13" rather than as a dump of the struct's bytes.
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

// Each row feeds both BrowserButtonRecord tests, so a template added here is checked for its text
// and for the shape of its panel. Template 13 alone expects a height of 615.
const RecordCase kRecords[] = {
    {11, "ブラウザの戻るボタンと同じ機能のボタン",
     "ブラウザの戻るボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 375},
    {12, "ブラウザの進むボタンと同じ機能のボタン",
     "ブラウザの進むボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 375},
    {13, "ブラウザの更新ボタンと同じ機能のボタン",
     "ブラウザの更新ボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 615},
    {14, "印刷させるためのボタン", "印刷させるためのボタンを表示します。表示したい部分に貼り付けてください。", 375},
    {15, "お気に入りに追加させるためのボタン",
     "お気に入りに追加させるためのボタンを表示します。表示したい部分に貼り付けてください。", 375},
    {16, "ボタンを押してメッセージボックスを表示",
     "押すとメッセージボックスを表示するボタンを表示します。表示したい部分に貼り付けてください。", 375},
};

class BrowserButtonRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BrowserButtonRecord, TitleAndDescription)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, c.descriptionHeight);
    EXPECT_EQ(t.kind, Kind::FieldComposed);
    // Plain HTML: no script block, so no script head.
    EXPECT_FALSE(t.initialCode.starts_with("<SCRIPT"));
}

// Equal counts together with caption i on field i pair the labels and fields one to one, in order:
// template 15 has fields 0, 1 and 2 captioned by labels 0, 1 and 2, with no label left over.
TEST_P(BrowserButtonRecord, PanelHoldsOnlyCaptionedFields)
{
    const auto& t = templateNo(GetParam().number);
    EXPECT_EQ(t.labels.size(), t.fields.size());
    // The count check above does not stop the test, so the loop indexes the fields alone and stays
    // in range even when the counts differ.
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].caption, static_cast<int>(i));
    }
    EXPECT_TRUE(t.demoButtons.empty());
    EXPECT_FALSE(t.itemList.has_value());
}

// Six rows and two tests give twelve cases. Their names end in the row's index, not the template
// number: suffix /4 is template 15.
INSTANTIATE_TEST_SUITE_P(Templates, BrowserButtonRecord, ::testing::ValuesIn(kRecords));

class BrowserButtonField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BrowserButtonField, NameDefaultPlaceAndCaption)
{
    expectFieldAndCaption(GetParam());
}

// Rows are keyed by template number and field index. A field without a row goes unnoticed here,
// which is why FieldCounts below fixes the totals.
INSTANTIATE_TEST_SUITE_P(
    Panels, BrowserButtonField,
    ::testing::Values(
        FieldCase{11, 0, "Text11", "戻る", {1320, 840, 975, 255}, "Label8", "ボタンの表示：", {240, 840, 1095, 255}},
        // A wider caption than on the panels either side.
        FieldCase{12, 0, "Text12", "進む", {1320, 840, 975, 255}, "Label9", "ボタンの表示：", {240, 840, 1335, 255}},
        FieldCase{13, 0, "Text13", "更新", {1320, 840, 975, 255}, "Label10", "ボタンの表示：", {240, 840, 1095, 255}},
        FieldCase{14, 0, "Text14", "印刷", {1320, 840, 1095, 255}, "Label11", "ボタンの表示：", {240, 840, 1215, 255}},
        FieldCase{15, 0, "Text15", "http://", {720, 600, 6255, 255}, "Label12", "URL：", {240, 600, 735, 255}},
        FieldCase{15,
                  1,
                  "Text16",
                  "タイトル",
                  {1920, 960, 5055, 255},
                  "Label13",
                  "ホームページタイトル：",
                  {240, 960, 1695, 255}},
        FieldCase{15,
                  2,
                  "Text17",
                  "お気に入りに追加",
                  {1440, 1320, 5535, 255},
                  "Label14",
                  "ボタンの表示：",
                  {240, 1320, 1695, 255}},
        FieldCase{16,
                  0,
                  "Text18",
                  "押してください",
                  {1320, 720, 5655, 255},
                  "Label15",
                  "ボタンの表示：",
                  {240, 720, 1335, 255}},
        FieldCase{16,
                  1,
                  "Text19",
                  "メッセージです",
                  {2160, 1200, 4815, 255},
                  "Label16",
                  "メッセージボックスの表示：",
                  {240, 1200, 1935, 255}}));

// The counts add up to 4 + 3 + 2 = 9, one for each FieldCase row above; a new field needs both a
// row and a new count.
TEST(BrowserButtonTemplates, FieldCounts)
{
    for (int n : {11, 12, 13, 14}) {
        // The loop's checks share one source line, so the trace tells which template failed.
        SCOPED_TRACE(n);
        EXPECT_EQ(templateNo(n).fields.size(), 1u);
    }
    EXPECT_EQ(templateNo(15).fields.size(), 3u);
    EXPECT_EQ(templateNo(16).fields.size(), 2u);
}

}  // namespace
