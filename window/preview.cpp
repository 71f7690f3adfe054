#include "preview.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace window {

QString previewPath(int number)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QStringLiteral("%1/preview/template-%2.html").arg(cache).arg(number, 2, 10, QLatin1Char('0'));
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& data)
{
    // A folder that cannot be made shows up below, with the reason, when the file cannot be
    // opened in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

}  // namespace window
