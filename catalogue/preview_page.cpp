/*
 * Turns a catalogue entry into Japanese sentences about browser support and into the HTML page
 * that previews its code. Both results rest on the entry's verdict for each engine: one helper
 * collects the engines that share a verdict, another tells whether all of them do, and
 * browserNotes words its sentences from the two. previewPage borrows the first of those sentences
 * when no engine shows anything. The title and that sentence are escaped on the way into the page,
 * while the snippet's code is not. Nothing is kept between calls.
 */
#include "preview_page.h"

#include <algorithm>
#include <array>

namespace catalogue {

// Works in a single pass, so an ampersand it has just written is not escaped again: "a<b" becomes
// "a&lt;b", and a text that already reads "&lt;" becomes "&amp;lt;" and is displayed as typed.
// Going byte by byte does not harm Japanese text, because in UTF-8 the bytes of a multi-byte
// character never equal one of these five ASCII characters.
std::string escapeHtml(std::string_view text)
{
    std::string out;
    // A lower bound only: each escaped character makes the result longer than the input.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The views point at string literals and stay valid for the whole run. Blink leaves the switch and
// takes the final return, which gives the function a result on every path.
std::string_view engineName(Engine engine)
{
    switch (engine) {
    case Engine::Blink:
        break;
    case Engine::Gecko:
        return "Gecko（Firefox）";
    case Engine::WebKit:
        return "WebKit（Safari など）";
    }
    return "Blink（Chrome、Edge など）";
}

namespace {

// The engines that all give the snippet SUPPORT, joined as the sentence names them.
std::string enginesWith(const BrowserFits& fits, Support support)
{
    // Stays empty when no engine has this support, which browserNotes takes as the sign to leave
    // the sentence out.
    std::string names;
    for (const Engine engine : kEngines) {
        if (fits.in(engine).support == support) {
            names += names.empty() ? "" : "、";
            names += engineName(engine);
        }
    }
    return names;
}

// Compares the support alone; engines with different reasons still count as agreeing.
bool everywhere(const BrowserFits& fits, Support support)
{
    return std::all_of(kEngines.begin(), kEngines.end(),
                       [&](Engine engine) { return fits.in(engine).support == support; });
}

}  // namespace

// Makes one pass per kind of support. For template 24 the Works pass finds no engine and is
// skipped, the QuirksModeOnly pass names Blink and WebKit, and the NothingVisible pass names
// Gecko, so two notes come back.
std::vector<std::string> browserNotes(const SnippetTemplate& snippet)
{
    struct Verdict {
        Support support;
        std::string_view some;  // after the engines that give it
        std::string_view all;   // after all three
    };
    // The order of the rows is the order of the notes. A support without a row here would produce
    // no note at all.
    static constexpr std::array<Verdict, 3> kVerdicts{{
        {Support::Works, "で動きます。", "のどれでも動きます。"},
        {Support::QuirksModeOnly, "では、DOCTYPE のないページ（互換モード）でだけ動きます。",
         "のどれでも、DOCTYPE のないページ（互換モード）でだけ動きます。"},
        {Support::NothingVisible, "では、このコードは機能しません。", "のどれでも、このコードは機能しません。"},
    }};
    std::vector<std::string> notes;
    for (const Verdict& verdict : kVerdicts) {
        std::string note = enginesWith(snippet.browser, verdict.support);
        if (note.empty()) {
            continue;
        }
        note += everywhere(snippet.browser, verdict.support) ? verdict.all : verdict.some;
        std::vector<std::string_view> reasons;
        for (const Engine engine : kEngines) {
            const BrowserFit& fit = snippet.browser.in(engine);
            // Reasons are compared by their text, so engines sharing a sentence print it once,
            // while differing reasons follow one another in engine order.
            if (fit.support == verdict.support &&
                std::find(reasons.begin(), reasons.end(), fit.reason) == reasons.end()) {
                reasons.push_back(fit.reason);
                note += fit.reason;
            }
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

std::string previewPage(const SnippetTemplate& snippet, std::string_view code)
{
    std::string page = "<html><head><meta charset=\"utf-8\"><title>";
    page += escapeHtml(snippet.title);
    page += "</title></head><body>";
    // When every engine shows nothing, the two earlier verdicts match no engine and are skipped,
    // so front() exists and is the NothingVisible note.
    if (everywhere(snippet.browser, Support::NothingVisible)) {
        page += "<p>" + escapeHtml(browserNotes(snippet).front()) + "</p>";
    }
    // Goes in unescaped, since the browser has to run it as markup and script.
    page += code;
    page += "</body></html>";
    return page;
}

}  // namespace catalogue
