#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace catalogue {

// Positions and sizes are in twips (1/1440 inch); 15 twips make one pixel at 96 dpi.
// x and y are the top-left corner within the containing panel.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A static label of a panel: the caption of one or more fields, or a further mark
// such as "○時○分" between two fields.
struct PanelLabel {
    std::string_view name;
    std::string_view text;
    Rect rect;
};

// One single-line field whose every change composes its template.
struct InputField {
    std::string_view name;
    std::string_view defaultText;
    Rect rect;
    int caption = -1;  // index into SnippetTemplate::labels, -1 for a field without one
};

enum class Pointer { Arrow, Crosshair };

// A push button with no action of its own, shown to demonstrate an effect.
struct DemoButton {
    std::string_view name;
    std::string_view caption;
    Rect rect;
    Pointer pointer = Pointer::Arrow;
};

struct PushButton {
    std::string_view name;
    std::string_view caption;
    Rect rect;
};

// The item list of a list template, with the entry field the user types an entry into and
// its add and delete buttons. An entry field text that differs from startText is added
// unchanged, and the entry field is set back to startText; startText itself adds nothing.
struct ItemListPanel {
    std::string_view entryName;
    std::string_view startText;
    Rect entryRect;
    PushButton add;
    std::string_view listName;
    Rect listRect;
    PushButton remove;
};

// Where a text that the user typed stands in the snippet, and so which of its characters
// end the surrounding string or attribute early. A set: one text may land in several places.
enum class Landing : std::uint8_t {
    None = 0,
    ScriptString = 1 << 0,             // a "..." string in a script block
    ScriptStringInAttribute = 1 << 1,  // a '...' string in a script inside a "..." attribute
    Attribute = 1 << 2,                // a "..." attribute value
    SingleQuotedAttribute = 1 << 3,    // a '...' attribute value that the page's script writes
    RunningText = 1 << 4,              // HTML text between tags, in the snippet or written by its script
    Number = 1 << 5,                   // a number the page reads
};

constexpr Landing operator|(Landing a, Landing b)
{
    return static_cast<Landing>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Landing operator&(Landing a, Landing b)
{
    return static_cast<Landing>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool has(Landing set, Landing one)
{
    return (set & one) != Landing::None;
}

// Pieces of a composition, read in order by composeCode.
struct Literal {
    std::string_view text;
};
struct FieldText {
    int field;  // index into SnippetTemplate::fields
    Landing lands = Landing::None;
};
struct ImageNumber {};  // one random draw per composition, "0" to "999"
// The item list, each entry in double quotes, comma-joined; lands tells where each entry
// stands, and so where the text of the list's entry field goes.
struct ArrayLiteral {
    Landing lands = Landing::None;
};
struct ItemCount {};  // the number of entries of the item list
using Piece = std::variant<Literal, FieldText, ImageNumber, ArrayLiteral, ItemCount>;

enum class Kind {
    Fixed,          // never composed; only the user's own typing changes its code box
    FieldComposed,  // composed at every change of any of its fields
    ListComposed,   // composed by its add and delete buttons (and any fields it has)
};

// The three browser engines that the visitors of a page use today.
enum class Engine {
    Blink,   // Chromium, Chrome, Edge and the other browsers built on Chromium
    Gecko,   // Firefox
    WebKit,  // Safari, and every browser on iPhones and iPads
};

inline constexpr std::array<Engine, 3> kEngines{Engine::Blink, Engine::Gecko, Engine::WebKit};

// How a snippet fares in one engine, as found by running it there.
enum class Support {
    Works,
    QuirksModeOnly,  // works in a page without a DOCTYPE, as the pages it was written for
    NothingVisible,  // runs, but the engine shows nothing of what it is for
};

struct BrowserFit {
    Support support = Support::Works;
    std::string_view reason;  // why, for the other two, in the words the panel shows after the verdict
};

// One fact per engine; the engines need not agree.
struct BrowserFits {
    BrowserFit blink;
    BrowserFit gecko;
    BrowserFit webkit;

    constexpr const BrowserFit& in(Engine engine) const
    {
        switch (engine) {
        case Engine::Blink:
            break;
        case Engine::Gecko:
            return gecko;
        case Engine::WebKit:
            return webkit;
        }
        return blink;
    }
};

struct SnippetTemplate {
    int number = 0;
    std::string_view title;
    std::string_view description;
    int descriptionHeight = 0;
    Kind kind = Kind::Fixed;
    BrowserFits browser;
    std::vector<InputField> fields;
    std::vector<PanelLabel> labels;
    std::vector<DemoButton> demoButtons;
    std::optional<ItemListPanel> itemList;
    std::string_view initialCode;  // shown until the first composition; ends with "\r\n" unless empty
    std::vector<Piece> composition;
};

}  // namespace catalogue
