#include "window_fixture.h"

class ClockTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(ClockTemplatesWindowTest)
#include "clock_templates_window_test.moc"
