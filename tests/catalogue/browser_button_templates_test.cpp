// Templates 11 to 16: a form around one button that goes back, forward, reloads, prints, adds
// a favourite or shows a message box.
#include "expect.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

struct RecordCase {
    int number;
    std::string title;
    std::string description;
    int descriptionHeight;
    std::string stored;
    std::string composedEmpty;  // every field empty
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

const RecordCase kRecords[] = {
    {11, "ブラウザの戻るボタンと同じ機能のボタン",
     "ブラウザの戻るボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 375,
     "<form>\r\n<Input type = \"button\" value = \"戻る\" onClick = \"history.back()\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"history.back()\">\r\n</form>"},
    {12, "ブラウザの進むボタンと同じ機能のボタン",
     "ブラウザの進むボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 375,
     "<form>\r\n<Input type = \"button\" value = \"進む\" onClick = \"history.forward()\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"history.forward()\">\r\n</form>"},
    {13, "ブラウザの更新ボタンと同じ機能のボタン",
     "ブラウザの更新ボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。", 615,
     "<form>\r\n<Input type = \"button\" value = \"更新\" onClick = \"location.reload()\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"location.reload()\">\r\n</form>"},
    {14, "印刷させるためのボタン", "印刷させるためのボタンを表示します。表示したい部分に貼り付けてください。", 375,
     "<form>\r\n<Input type = \"button\" value = \"印刷\" onClick = \"print()\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"print()\">\r\n</form>"},
    {15, "お気に入りに追加させるためのボタン",
     "お気に入りに追加させるためのボタンを表示します。表示したい部分に貼り付けてください。", 375,
     "<form>\r\n<Input type = \"button\" value = \"お気に入りに追加\" "
     "onClick = \"window.external.AddFavorite('http://','タイトル')\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"window.external.AddFavorite('','')\">\r\n</form>"},
    {16, "ボタンを押してメッセージボックスを表示",
     "押すとメッセージボックスを表示するボタンを表示します。表示したい部分に貼り付けてください。", 375,
     "<form>\r\n<Input type = \"button\" value = \"押してください\" onClick = \"alert('メッセージです')\">\r\n</form>\r\n",
     "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"alert('')\">\r\n</form>"},
};

class BrowserButtonRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BrowserButtonRecord, TitleDescriptionAndStoredText)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, c.descriptionHeight);
    EXPECT_EQ(t.kind, Kind::FieldComposed);
    EXPECT_EQ(t.initialCode, c.stored);
    // Plain HTML: no script block, so no script head.
    EXPECT_FALSE(t.initialCode.starts_with("<SCRIPT"));
}

TEST_P(BrowserButtonRecord, DefaultsComposeTheStoredTextLessItsFinalBreak)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(compose(c.number, defaultsOf(templateNo(c.number))), withoutFinalBreak(c.stored));
}

TEST_P(BrowserButtonRecord, EmptyFieldsLeaveTheFixedPieces)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(compose(c.number, emptyFieldsOf(templateNo(c.number))), c.composedEmpty);
}

TEST_P(BrowserButtonRecord, PanelHoldsOnlyCaptionedFields)
{
    const auto& t = templateNo(GetParam().number);
    EXPECT_EQ(t.labels.size(), t.fields.size());
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].caption, static_cast<int>(i));
    }
    EXPECT_TRUE(t.demoButtons.empty());
    EXPECT_FALSE(t.itemList.has_value());
}

INSTANTIATE_TEST_SUITE_P(Templates, BrowserButtonRecord, ::testing::ValuesIn(kRecords));

class BrowserButtonField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BrowserButtonField, NameDefaultPlaceAndCaption)
{
    expectFieldAndCaption(GetParam());
}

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

TEST(BrowserButtonTemplates, FieldCounts)
{
    for (int n : {11, 12, 13, 14}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(templateNo(n).fields.size(), 1u);
    }
    EXPECT_EQ(templateNo(15).fields.size(), 3u);
    EXPECT_EQ(templateNo(16).fields.size(), 2u);
}

TEST(BrowserButtonTemplates, FavouriteButtonPutsLabelFirstThenAddressThenTitle)
{
    // The label is the panel's last field but the button's first text.
    EXPECT_EQ(compose(15, {"http://example.jp/", "例のページ", "追加"}),
              "<form>\r\n<Input type = \"button\" value = \"追加\" "
              "onClick = \"window.external.AddFavorite('http://example.jp/','例のページ')\">\r\n</form>");
    // Each field alone, to catch two of them swapped.
    EXPECT_EQ(compose(15, {"A", "", ""}),
              "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"window.external.AddFavorite('A','')\">\r\n"
              "</form>");
    EXPECT_EQ(compose(15, {"", "B", ""}),
              "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"window.external.AddFavorite('','B')\">\r\n"
              "</form>");
    EXPECT_EQ(compose(15, {"", "", "C"}),
              "<form>\r\n<Input type = \"button\" value = \"C\" onClick = \"window.external.AddFavorite('','')\">\r\n"
              "</form>");
}

TEST(BrowserButtonTemplates, MessageButtonPutsLabelThenMessage)
{
    EXPECT_EQ(compose(16, {"押す", ""}),
              "<form>\r\n<Input type = \"button\" value = \"押す\" onClick = \"alert('')\">\r\n</form>");
    EXPECT_EQ(compose(16, {"", "こんにちは"}),
              "<form>\r\n<Input type = \"button\" value = \"\" onClick = \"alert('こんにちは')\">\r\n</form>");
}

struct HostileCase {
    int number;
    std::vector<std::string> fields;
    std::string code;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class BrowserButtonHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(BrowserButtonHostile, FieldTextsGoInUnchanged)
{
    EXPECT_EQ(compose(GetParam().number, GetParam().fields), GetParam().code);
}

// A quote ends the value attribute early and an apostrophe the call's argument: nothing is
// escaped, the snippet is the user's to get right.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrowserButtonHostile,
    ::testing::Values(
        HostileCase{11,
                    {"a\"b<i>\\"},
                    "<form>\r\n<Input type = \"button\" value = \"a\"b<i>\\\" onClick = \"history.back()\">\r\n"
                    "</form>"},
        // Ideographic and plain spaces at the ends are kept, not trimmed.
        HostileCase{
            12,
            {"　進む "},
            "<form>\r\n<Input type = \"button\" value = \"　進む \" onClick = \"history.forward()\">\r\n</form>"},
        HostileCase{13,
                    {"\"><script>x</script>"},
                    "<form>\r\n<Input type = \"button\" value = \"\"><script>x</script>\" "
                    "onClick = \"location.reload()\">\r\n</form>"},
        HostileCase{
            14, {"😀𠮷\t"}, "<form>\r\n<Input type = \"button\" value = \"😀𠮷\t\" onClick = \"print()\">\r\n</form>"},
        HostileCase{15,
                    {"http://a/?q='1'", "It's \"mine\"", "<b>\\</b>"},
                    "<form>\r\n<Input type = \"button\" value = \"<b>\\</b>\" "
                    "onClick = \"window.external.AddFavorite('http://a/?q='1'','It's \"mine\"')\">\r\n</form>"},
        HostileCase{16,
                    {"\"", "don't \\n <stop>"},
                    "<form>\r\n<Input type = \"button\" value = \"\"\" onClick = \"alert('don't \\n <stop>')\">\r\n"
                    "</form>"}));

TEST(BrowserButtonTemplates, OneMegabyteLabelComposesWhole)
{
    const std::string big(1 << 20, 'x');
    EXPECT_EQ(compose(16, {big, "m"}),
              "<form>\r\n<Input type = \"button\" value = \"" + big + "\" onClick = \"alert('m')\">\r\n</form>");
}

}  // namespace
