#include "window_fixture.h"

class BrowserButtonTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(BrowserButtonTemplatesWindowTest)
#include "browser_button_templates_window_test.moc"
