#pragma once

#include "snippet_template.h"

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The page that shows a snippet in a browser: the code exactly as given, in a bare page that
// declares UTF-8 and has no DOCTYPE, since some snippets only work in quirks mode as the pages
// of their time did. Only a snippet that shows nothing in any of the engines gets a line of
// ours before it, saying so; nothing else of ours goes into the page.
std::string previewPage(const SnippetTemplate& snippet, std::string_view code);

// "&", "<", ">", "\"" and "'" as character references.
std::string escapeHtml(std::string_view text);

// The engine as the panel names it, with the browsers built on it.
std::string_view engineName(Engine engine);

// What the panel tells the user about the snippet in the three engines: a sentence for each
// kind of support that some engine gives it (working, then working only without a DOCTYPE,
// then showing nothing), naming those engines, followed by their reasons, each given once.
std::vector<std::string> browserNotes(const SnippetTemplate& snippet);

}  // namespace catalogue
