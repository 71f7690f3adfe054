// The preview page around a code text, and what the records say of today's browsers.
#include "expect.h"
#include "preview_page.h"

#include <gtest/gtest.h>

namespace {

using catalogue::SnippetTemplate;
using catalogue::Support;

TEST(PreviewPage, CodeGoesInExactlyAndTheTitleEscaped)
{
    const SnippetTemplate snippet{.number = 0, .title = "A&B <i>\"x\" 'y'</i> 時計"};
    EXPECT_EQ(catalogue::previewPage(snippet, "<b>\"&\"</b>\r\n\r\n\xef\xbc\x91"),
              "<html><head><meta charset=\"utf-8\"><title>A&amp;B &lt;i&gt;&quot;x&quot; &#39;y&#39;&lt;/i&gt; "
              "時計</title></head><body><b>\"&\"</b>\r\n\r\n１</body></html>");
    EXPECT_EQ(catalogue::previewPage(snippet, ""),
              "<html><head><meta charset=\"utf-8\"><title>A&amp;B &lt;i&gt;&quot;x&quot; &#39;y&#39;&lt;/i&gt; "
              "時計</title></head><body></body></html>");
}

TEST(PreviewPage, OnlyASnippetThatShowsNothingGetsOurLine)
{
    const SnippetTemplate quiet{.title = "t", .browser = {Support::NothingVisible, "理由<&>。"}};
    EXPECT_EQ(catalogue::previewPage(quiet, "x"),
              "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>"
              "<p>今のブラウザでは、このコードは何も表示しません。理由&lt;&amp;&gt;。</p>x</body></html>");
    const SnippetTemplate quirks{.title = "t", .browser = {Support::QuirksModeOnly, "互換モード。"}};
    EXPECT_EQ(catalogue::previewPage(quirks, "x"),
              "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>x</body></html>");
    EXPECT_EQ(catalogue::browserNote(quirks), "互換モード。");
    EXPECT_EQ(catalogue::browserNote(SnippetTemplate{}), "");
}

TEST(PreviewPage, EveryTemplateThatDoesNotSimplyWorkSaysWhy)
{
    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        EXPECT_EQ(t.browser.support == Support::Works, t.browser.reason.empty()) << "template " << t.number;
    }
}

}  // namespace
