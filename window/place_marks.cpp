#include "place_marks.h"

#include "field_edit.h"
#include "panel.h"

#include <algorithm>

namespace window {

MarkedText markedText(const Panel& panel, const catalogue::SnippetTemplate& snippet, const QWidget* focus)
{
    MarkedText text;
    if (focus == nullptr || snippet.kind == catalogue::Kind::Fixed) {
        return text;
    }
    const auto field = std::find(panel.fields.begin(), panel.fields.end(), focus);
    if (field != panel.fields.end()) {
        text.field = static_cast<int>(field - panel.fields.begin());
    }
    text.entries = focus == panel.itemList.entry && panel.itemList.entry != nullptr;
    return text;
}

std::vector<editor::Mark> marksOf(const Places& places, MarkedText text)
{
    std::vector<editor::Mark> marks;
    const auto add = [&](const catalogue::Place& place) {
        marks.push_back({static_cast<qsizetype>(place.unit), static_cast<qsizetype>(place.units)});
    };
    if (text.entries) {
        marks.reserve(places.entries.size());
        std::for_each(places.entries.begin(), places.entries.end(), add);
    }
    for (const catalogue::Place& place : places.fields) {
        if (place.source == text.field) {
            add(place);
        }
    }
    return marks;
}

}  // namespace window
