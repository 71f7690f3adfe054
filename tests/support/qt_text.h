#pragma once

// The catalogue's texts as Qt's strings, and its control names as the window's object names.

#include <QString>

#include <string_view>

namespace testing_support {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Text2(0)" names the member 0 of the control array Text2; the window calls it "Text2_0".
inline QString objectNameOf(std::string_view name)
{
    return qs(name).replace(u'(', u'_').remove(u')');
}

}  // namespace testing_support
