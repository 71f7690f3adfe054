#pragma once

#include "snippet_template.h"

#include <string_view>

namespace catalogue {

// Every snippet that holds a script opens and closes it with these.
inline constexpr std::string_view kScriptHead = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n";
inline constexpr std::string_view kScriptTail = "// -->\r\n</SCRIPT>";

inline constexpr Literal scriptHead{kScriptHead};
inline constexpr Literal scriptTail{kScriptTail};

// A snippet that does what it says in an engine, with a DOCTYPE or without.
inline constexpr BrowserFit kWorks{Support::Works};

// The frame that every panel shares, in twips within the panel.
inline constexpr std::string_view kPanelCaption = "設置方法";
inline constexpr std::string_view kCopyCaption = "クリップボードにコピー";
inline constexpr int kDescriptionX = 240;
inline constexpr int kDescriptionY = 240;
inline constexpr int kDescriptionWidth = 6735;
inline constexpr Rect kCodeBoxRect{240, 1680, 6735, 1695};
inline constexpr Rect kCopyButtonRect{240, 3480, 6735, 375};

inline constexpr Rect descriptionRect(const SnippetTemplate& t)
{
    return {kDescriptionX, kDescriptionY, kDescriptionWidth, t.descriptionHeight};
}

}  // namespace catalogue
