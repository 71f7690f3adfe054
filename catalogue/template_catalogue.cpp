/*
 * Gathers the records of the group functions into one vector in which a template's number is its
 * index, and ends the program if they do not fit that.
 */
#include "template_catalogue.h"

#include "groups.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace catalogue {

TemplateCatalogue::TemplateCatalogue()
{
    for (auto group : {clockTemplates, randomListTemplates, messageTemplates, browserButtonTemplates,
                       newWindowTemplates, mouseTemplates, colourTemplates}) {
        std::vector<SnippetTemplate> records = group();
        std::move(records.begin(), records.end(), std::back_inserter(templates_));
    }
    std::sort(templates_.begin(), templates_.end(),
              [](const SnippetTemplate& a, const SnippetTemplate& b) { return a.number < b.number; });
    // The number is also the template's place: a gap or a double would shift every panel.
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        if (templates_[i].number != static_cast<int>(i)) {
            std::abort();
        }
    }
    // The loop passes a set cut short at its end, such as 0 to 31, so the count is checked too.
    if (templates_.size() != kSize) {
        std::abort();
    }
}

const TemplateCatalogue& TemplateCatalogue::instance()
{
    // Built on the first call, once even if several threads arrive together.
    static const TemplateCatalogue catalogue;
    return catalogue;
}

const SnippetTemplate& TemplateCatalogue::at(int number) const
{
    // A negative number becomes a huge index, so it throws as well.
    return templates_.at(static_cast<std::size_t>(number));
}

std::vector<std::string_view> TemplateCatalogue::titles() const
{
    std::vector<std::string_view> out;
    out.reserve(templates_.size());
    for (const SnippetTemplate& t : templates_) {
        out.push_back(t.title);
    }
    return out;
}

}  // namespace catalogue
