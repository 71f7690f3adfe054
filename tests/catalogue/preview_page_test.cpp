// The preview page around a code text, and what the records say of each browser engine.
#include "expect.h"
#include "preview_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

using catalogue::BrowserFit;
using catalogue::BrowserFits;
using catalogue::Engine;
using catalogue::SnippetTemplate;
using catalogue::Support;
using testing_support::templateNo;

// Whole pages and whole note lists are spelled out and compared with what previewPage and
// browserNotes return. Hand-built templates, filled in only as far as a case needs, cover
// escaping, the condition for the extra paragraph and the wording of the notes; after that the
// catalogue's own records go through the same checks. The Support value of each engine steers the
// outcome: three times NothingVisible puts a paragraph before the code, while the notes group the
// engines by verdict.
const BrowserFit works{Support::Works};

TEST(PreviewPage, CodeGoesInExactlyAndTheTitleEscaped)
{
    const SnippetTemplate snippet{.number = 0, .title = "A&B <i>\"x\" 'y'</i> 時計"};
    // Title and code hold the same special characters, so the result shows that one is escaped and
    // the other is not. The bytes EF BC 91 are the UTF-8 form of １, which the expected text writes
    // as a character.
    EXPECT_EQ(catalogue::previewPage(snippet, "<b>\"&\"</b>\r\n\r\n\xef\xbc\x91"),
              "<html><head><meta charset=\"utf-8\"><title>A&amp;B &lt;i&gt;&quot;x&quot; &#39;y&#39;&lt;/i&gt; "
              "時計</title></head><body><b>\"&\"</b>\r\n\r\n１</body></html>");
    EXPECT_EQ(catalogue::previewPage(snippet, ""),
              "<html><head><meta charset=\"utf-8\"><title>A&amp;B &lt;i&gt;&quot;x&quot; &#39;y&#39;&lt;/i&gt; "
              "時計</title></head><body></body></html>");
}

TEST(PreviewPage, OnlyASnippetThatShowsNothingInEveryEngineGetsOurLine)
{
    // The reason carries markup characters to show that it is escaped in the paragraph, and all
    // three engines share it to show that it is written once.
    const BrowserFit quiet{Support::NothingVisible, "理由<&>。"};
    const SnippetTemplate nowhere{.title = "t", .browser = {.blink = quiet, .gecko = quiet, .webkit = quiet}};
    EXPECT_EQ(catalogue::previewPage(nowhere, "x"),
              "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>"
              "<p>Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも、"
              "このコードは機能しません。理由&lt;&amp;&gt;。</p>x</body></html>");
    const std::string bare = "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>x</body></html>";
    const BrowserFit quirks{Support::QuirksModeOnly, "互換モード。"};
    // Near misses: one engine works, one needs quirks mode, or all need it. Each must give the
    // bare page, without the reason either.
    for (const BrowserFits& fits : {BrowserFits{.blink = quiet, .gecko = quiet, .webkit = works},
                                    BrowserFits{.blink = quirks, .gecko = quiet, .webkit = quiet},
                                    BrowserFits{.blink = quirks, .gecko = quirks, .webkit = quirks}}) {
        EXPECT_EQ(catalogue::previewPage(SnippetTemplate{.title = "t", .browser = fits}, "x"), bare);
    }
}

struct NotesCase {
    const char* name;
    BrowserFits fits;
    std::vector<std::string> notes;
    // Found by the test framework through the argument's type, so a failure prints the case's name
    // and not the bytes of the struct.
    friend void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }
};

class BrowserNotes : public testing::TestWithParam<NotesCase> {};

TEST_P(BrowserNotes, NameTheEnginesOfEachVerdictInOrderAndEachReasonOnce)
{
    EXPECT_EQ(catalogue::browserNotes(SnippetTemplate{.browser = GetParam().fits}), GetParam().notes);
}

// A and B share a verdict and differ in reason, which is what separates "the same reason once"
// from "two reasons in a row".
const BrowserFit quirksA{Support::QuirksModeOnly, "理由A。"};
const BrowserFit quirksB{Support::QuirksModeOnly, "理由B。"};
const BrowserFit nothingC{Support::NothingVisible, "理由C。"};

// The verdicts come in a fixed order, working, quirks mode, nothing, whichever engine holds them;
// inside a verdict the engines run Blink, Gecko, WebKit. In the last case Gecko has B and WebKit
// has A, so the reasons read B, then A. The empty braces of the first case show that default fits
// count as working.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserNotes,
    testing::Values(
        NotesCase{"all work",
                  {},
                  {"Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも動きます。"}},
        NotesCase{"quirks mode everywhere, one reason",
                  {.blink = quirksA, .gecko = quirksA, .webkit = quirksA},
                  {"Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも、DOCTYPE "
                   "のないページ（互換モード）でだけ動きます。理由A。"}},
        NotesCase{"one engine apart",
                  {.blink = quirksA, .gecko = nothingC, .webkit = quirksA},
                  {"Blink（Chrome、Edge など）、WebKit（Safari など）では、DOCTYPE "
                   "のないページ（互換モード）でだけ動きます。理由A。",
                   "Gecko（Firefox）では、このコードは機能しません。理由C。"}},
        NotesCase{"three verdicts, working first",
                  {.blink = nothingC, .gecko = quirksB, .webkit = works},
                  {"WebKit（Safari など）で動きます。",
                   "Gecko（Firefox）では、DOCTYPE のないページ（互換モード）でだけ動きます。理由B。",
                   "Blink（Chrome、Edge など）では、このコードは機能しません。理由C。"}},
        NotesCase{"two reasons for one verdict, in engine order",
                  {.blink = works, .gecko = quirksB, .webkit = quirksA},
                  {"Blink（Chrome、Edge など）で動きます。",
                   "Gecko（Firefox）、WebKit（Safari など）では、DOCTYPE のないページ（互換モード）でだけ動きます。"
                   "理由B。理由A。"}}),
    [](const testing::TestParamInfo<NotesCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // Test names may hold only letters, digits and underscores, so "one engine apart"
            // becomes one_engine_apart. The cast is needed because isalnum is undefined for
            // negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(PreviewPage, EveryEngineFactThatIsNotSimplyWorkingSaysWhy)
{
    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        for (const Engine engine : catalogue::kEngines) {
            const BrowserFit& fit = t.browser.in(engine);
            // Comparing the two truth values tests both directions: a working engine with a reason
            // fails as well as another verdict without one.
            EXPECT_EQ(fit.support == Support::Works, fit.reason.empty())
                << "template " << t.number << ", engine " << static_cast<int>(engine);
        }
    }
}

// What the user reads before a snippet that no engine makes work: one statement, true for what
// the page then shows.
TEST(PreviewPage, TheLineBeforeASnippetThatWorksNowhere)
{
    const std::string nowhere = "Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも、"
                                "このコードは機能しません。";
    const std::vector<std::pair<int, std::string>> lines = {
        {8, "今のブラウザはステータスバーに window.status を表示しません。"},
        {15, "window.external.AddFavorite は古いブラウザにしかなく、今のブラウザではボタンを押しても何も起きません。"},
        {20, "document.fileModifiedDate は古いブラウザにしかなく、修正日の代わりに「undefined」と表示されます。"},
        {21, "document.fileCreatedDate は古いブラウザにしかなく、作成日の代わりに「undefined」と表示されます。"},
        {22, "document.fileSize は古いブラウザにしかなく、ファイルサイズの代わりに「undefined」と表示されます。"},
    };
    for (const auto& [number, reason] : lines) {
        const SnippetTemplate& t = templateNo(number);
        // The title is joined in as it stands, so a template listed here needs a title without
        // characters that previewPage escapes.
        EXPECT_EQ(catalogue::previewPage(t, "x"), "<html><head><meta charset=\"utf-8\"><title>" + std::string(t.title) +
                                                      "</title></head><body><p>" + nowhere + reason +
                                                      "</p>x</body></html>")
            << "template " << number;
    }
    // The reverse check: a template outside the list must get no paragraph. The code "x" holds no
    // tag and titles are escaped, so a "<p>" can only come from the added line. A new template
    // that works nowhere has to be entered in lines.
    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first == t.number; });
        if (!listed) {
            EXPECT_EQ(catalogue::previewPage(t, "x").find("<p>"), std::string::npos) << "template " << t.number;
        }
    }
}

}  // namespace
