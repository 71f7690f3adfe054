#pragma once

#include "snippet_template.h"

#include <vector>

// One unit per group of templates, each with its panels' texts and compositions.
namespace catalogue {

std::vector<SnippetTemplate> clockTemplates();          // 0 to 6
std::vector<SnippetTemplate> randomListTemplates();     // 7, 31, 32
std::vector<SnippetTemplate> messageTemplates();        // 8 to 10
std::vector<SnippetTemplate> browserButtonTemplates();  // 11 to 16
std::vector<SnippetTemplate> newWindowTemplates();      // 17 to 22
std::vector<SnippetTemplate> mouseTemplates();          // 23 to 26
std::vector<SnippetTemplate> colourTemplates();         // 27 to 30

}  // namespace catalogue
