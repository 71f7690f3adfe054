/*
 * Looks a template up by number, makes field texts for it, either its defaults or all empty, and
 * composes its code with a random source whose draw the test chooses.
 */
#pragma once

// The catalogue's records as the tests feed them to the composer.

#include "compose.h"
#include "fixed_random.h"
#include "template_catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline const catalogue::SnippetTemplate& templateNo(int number)
{
    return catalogue::TemplateCatalogue::instance().at(number);
}

inline std::vector<std::string> defaultsOf(const catalogue::SnippetTemplate& t)
{
    std::vector<std::string> out;
    for (const auto& field : t.fields) {
        out.emplace_back(field.defaultText);
    }
    return out;
}

inline std::vector<std::string> emptyFieldsOf(const catalogue::SnippetTemplate& t)
{
    // One empty string per field, so the count still matches the template's fields.
    return std::vector<std::string>(t.fields.size());
}

// How many times part stands in text, without overlaps.
inline std::size_t occurrences(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    // The search resumes after the whole match, so "aa" stands once in "aaa"; part must not be
    // empty, or the search would never advance.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

inline std::string compose(int number, const std::vector<std::string>& fields,
                           const std::vector<std::string>& items = {}, int image = 0)
{
    // A fresh source for each call; the default image 0 draws 0.0005.
    FixedRandom random(image);
    return catalogue::composeCode(templateNo(number), fields, items, random);
}

}  // namespace testing_support
