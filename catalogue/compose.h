#pragma once

#include "random_source.h"
#include "snippet_template.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace catalogue {

// Builds the whole code text of a composed template from the current texts of all of its
// fields (in the order of SnippetTemplate::fields) and, for a list template, the entries of
// its item list in list order. Texts go in exactly as they stand: nothing is trimmed,
// escaped or checked. A fixed template has nothing to compose and gives its stored text.
std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items, RandomSource& random);

// Where one of the user's texts stands in a composed code: at `byte` for `bytes` bytes of its
// UTF-8, and at `unit` for `units` UTF-16 code units of the same code as the window holds it.
struct Place {
    int source = 0;  // the field's index in SnippetTemplate::fields, or the entry's in the item list
    std::size_t byte = 0;
    std::size_t bytes = 0;
    std::size_t unit = 0;
    std::size_t units = 0;

    friend bool operator==(const Place&, const Place&) = default;
};

// A composed code and where the texts that went into it stand.
struct Composition {
    std::string code;
    std::vector<Place> fields;   // one for each piece that puts in a field's text, in the code's order
    std::vector<Place> entries;  // one for each entry of the item list, inside its quotes, in list order
};

// composeCode, keeping the places as it goes: an empty text has its place too, of no length.
// The UTF-16 positions hold for valid UTF-8, which every text from the window is.
Composition composeWithPlaces(const SnippetTemplate& snippet, std::span<const std::string> fields,
                              std::span<const std::string> items, RandomSource& random);

// The same with the clock-seeded source, for templates that draw.
std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items = {});

// "\"a\",\"b\"" for the entries a and b; empty for an empty list.
std::string arrayLiteral(std::span<const std::string> items);

// The image number from one draw u in [0, 1): the integer part of 1000 u, 0 to 999.
int imageNumber(double u);

}  // namespace catalogue
