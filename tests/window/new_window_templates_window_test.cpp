#include "window_fixture.h"

class NewWindowTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(NewWindowTemplatesWindowTest)
#include "new_window_templates_window_test.moc"
