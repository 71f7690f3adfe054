// Templates 8 to 10: messages scrolling in the status bar or a text box, and an alert. Their
// texts and compositions are checked with every template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

TEST(MessageTemplates, DescriptionsAndPanels)
{
    EXPECT_EQ(templateNo(8).description,
              "ブラウザ下部のステータスバーにメッセージをスクロールさせます。好きなところに貼り付けてください");
    EXPECT_EQ(templateNo(9).description,
              "テキストボックスに文字をスクロールします。好きなところに貼り付けてください。");
    EXPECT_EQ(templateNo(10).description, "メッセージボックスを表示します。好きなところに貼り付けてください。");
    EXPECT_EQ(templateNo(8).descriptionHeight, 495);
    EXPECT_EQ(templateNo(9).descriptionHeight, 375);
    EXPECT_EQ(templateNo(10).descriptionHeight, 495);

    const auto& t9 = templateNo(9);
    ASSERT_EQ(t9.fields.size(), 3u);
    EXPECT_EQ(t9.fields[2].name, "Text7");
    EXPECT_EQ(t9.labels.at(static_cast<std::size_t>(t9.fields[2].caption)).text, "テキストボックスの長さ：");
    EXPECT_EQ(t9.labels.at(static_cast<std::size_t>(t9.fields[1].caption)).text, "二周目以降の区切り：");
    EXPECT_EQ(t9.fields[2].rect.width, 495);
    EXPECT_EQ(templateNo(8).labels.at(0).text, "二周目以降の区切り：");
    EXPECT_EQ(templateNo(8).fields.at(0).caption, -1);
}

TEST(MessageTemplates, MessageAndSeparatorJoinWithNothingBetween)
{
    const std::string code = compose(8, {"ここに表示させる文を入力してください。", ""});
    EXPECT_NE(code.find("\r\nstr = \"ここに表示させる文を入力してください。\";\r\n"), std::string::npos) << code;
    EXPECT_NE(compose(9, {"ab", "--", "abc"}).find("message=\"ab--\";\r\n"), std::string::npos);
}

}  // namespace
