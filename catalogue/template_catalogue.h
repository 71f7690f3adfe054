/*
 * Gives read-only access to one shared set of templates, by number or in number order.
 */
#pragma once

#include "snippet_template.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace catalogue {

// The 33 templates in number order; constant for the whole run.
class TemplateCatalogue {
public:
    static constexpr int kSize = 33;

    static const TemplateCatalogue& instance();

    // Throws std::out_of_range for a number outside 0 to 32.
    const SnippetTemplate& at(int number) const;
    std::size_t size() const { return templates_.size(); }
    std::vector<std::string_view> titles() const;

    auto begin() const { return templates_.begin(); }
    auto end() const { return templates_.end(); }

private:
    TemplateCatalogue();
    // Once the constructor returns, templates_[i].number == i.
    std::vector<SnippetTemplate> templates_;
};

}  // namespace catalogue
