#pragma once

#include "snippet_template.h"

#include <string>
#include <string_view>

namespace catalogue {

// The page that shows a snippet in a browser: the code exactly as given, in a bare page that
// declares UTF-8 and has no DOCTYPE, since some snippets only work in quirks mode as the pages
// of their time did. Only a snippet that shows nothing in today's browsers gets a line of ours
// before it, saying so; nothing else of ours goes into the page.
std::string previewPage(const SnippetTemplate& snippet, std::string_view code);

// "&", "<", ">", "\"" and "'" as character references.
std::string escapeHtml(std::string_view text);

// What the panel tells the user about the snippet in today's browsers; empty where it works.
std::string browserNote(const SnippetTemplate& snippet);

}  // namespace catalogue
