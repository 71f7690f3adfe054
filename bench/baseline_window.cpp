// The start-up baseline: the least Qt program with a window of the program's size, an empty
// QWidget of 500 x 405. With MURELIK_EXIT_AFTER_FIRST_PAINT set it ends once its first frame
// is painted, as the program does.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(500, 405);
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("MURELIK_EXIT_AFTER_FIRST_PAINT")) {
        form.installEventFilter(&quitAfterFirstPaint);
    }
    form.show();
    return QApplication::exec();
}
