#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace window {

// Where the preview page of template n goes: one file per template, in a folder of the
// user's cache directory, written anew at each preview.
QString previewPath(int number);

// Writes the whole file or leaves the old one as it was. Gives the system's reason on failure.
std::optional<QString> writeWhole(const QString& path, const QByteArray& data);

}  // namespace window
