#pragma once

#include "random_source.h"
#include "snippet_template.h"

#include <span>
#include <string>

namespace catalogue {

// Builds the whole code text of a composed template from the current texts of all of its
// fields (in the order of SnippetTemplate::fields) and, for a list template, the entries of
// its item list in list order. Texts go in exactly as they stand: nothing is trimmed,
// escaped or checked. A fixed template has nothing to compose and gives its stored text.
std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items, RandomSource& random);

// The same with the clock-seeded source, for templates that draw.
std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items = {});

// "\"a\",\"b\"" for the entries a and b; empty for an empty list.
std::string arrayLiteral(std::span<const std::string> items);

// The image number from one draw u in [0, 1): the integer part of 1000 u, 0 to 999.
int imageNumber(double u);

}  // namespace catalogue
