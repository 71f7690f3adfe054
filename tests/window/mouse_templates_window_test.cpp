#include "window_fixture.h"

class MouseTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(MouseTemplatesWindowTest)
#include "mouse_templates_window_test.moc"
