#include "preview_page.h"

namespace catalogue {

std::string escapeHtml(std::string_view text)
{
    std::string out;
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

std::string browserNote(const SnippetTemplate& snippet)
{
    switch (snippet.browser.support) {
    case Support::Works:
        return {};
    case Support::QuirksModeOnly:
        return std::string(snippet.browser.reason);
    case Support::NothingVisible:
        return "今のブラウザでは、このコードは何も表示しません。" + std::string(snippet.browser.reason);
    }
    return {};
}

std::string previewPage(const SnippetTemplate& snippet, std::string_view code)
{
    std::string page = "<html><head><meta charset=\"utf-8\"><title>";
    page += escapeHtml(snippet.title);
    page += "</title></head><body>";
    if (snippet.browser.support == Support::NothingVisible) {
        page += "<p>" + escapeHtml(browserNote(snippet)) + "</p>";
    }
    page += code;
    page += "</body></html>";
    return page;
}

}  // namespace catalogue
