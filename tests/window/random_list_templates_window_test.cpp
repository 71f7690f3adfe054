#include "window_fixture.h"

class RandomListTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
};

QTEST_MAIN(RandomListTemplatesWindowTest)
#include "random_list_templates_window_test.moc"
