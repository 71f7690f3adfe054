#include "window_fixture.h"

class ColourTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(ColourTemplatesWindowTest)
#include "colour_templates_window_test.moc"
