#include "compose.h"

#include <cmath>
#include <optional>

namespace catalogue {

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;  // clang 14 does not deduce aggregates by itself

std::size_t literalSize(const SnippetTemplate& snippet)
{
    std::size_t size = 0;
    for (const Piece& piece : snippet.composition) {
        if (const auto* literal = std::get_if<Literal>(&piece)) {
            size += literal->text.size();
        }
    }
    return size;
}

}  // namespace

int imageNumber(double u)
{
    // Guard the ends, so a source that strays outside [0, 1) still gives "0" to "999".
    if (!(u >= 0.0)) {
        return 0;
    }
    const double scaled = std::floor(u * 1000.0);
    return scaled >= 999.0 ? 999 : static_cast<int>(scaled);
}

void appendArrayLiteral(std::string& out, std::span<const std::string> items)
{
    std::size_t size = 0;
    for (const std::string& item : items) {
        size += item.size() + 3;
    }
    out.reserve(out.size() + size);
    bool first = true;
    for (const std::string& item : items) {
        out += first ? "\"" : ",\"";
        out += item;
        out += '"';
        first = false;
    }
}

std::string arrayLiteral(std::span<const std::string> items)
{
    std::string out;
    appendArrayLiteral(out, items);
    return out;
}

std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items, RandomSource& random)
{
    if (snippet.kind == Kind::Fixed) {
        return std::string(snippet.initialCode);
    }
    std::string out;
    out.reserve(literalSize(snippet) + 64);
    std::optional<std::string> number;  // one draw serves the whole composition
    for (const Piece& piece : snippet.composition) {
        std::visit(Overloaded{
                       [&](const Literal& literal) { out += literal.text; },
                       [&](const FieldText& field) {
                           if (field.field >= 0 && static_cast<std::size_t>(field.field) < fields.size()) {
                               out += fields[static_cast<std::size_t>(field.field)];
                           }
                       },
                       [&](ImageNumber) {
                           if (!number) {
                               number = std::to_string(imageNumber(random.draw()));
                           }
                           out += *number;
                       },
                       [&](ArrayLiteral) { appendArrayLiteral(out, items); },
                       [&](ItemCount) { out += std::to_string(items.size()); },
                   },
                   piece);
    }
    return out;
}

std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items)
{
    ClockSeededRandom random;
    return composeCode(snippet, fields, items, random);
}

}  // namespace catalogue
