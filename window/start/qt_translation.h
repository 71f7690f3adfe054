#pragma once

class QCoreApplication;

namespace start {

// Qt's own texts (the fields' and the code boxes' context menus, the message boxes' buttons) in
// Japanese, as the window's own texts are, whatever the locale: Debian's qt6-translations-l10n
// has them. Where the file is missing, Qt's texts stay as Qt has them; nothing else changes.
void loadQtTranslation(QCoreApplication& app);

}  // namespace start
