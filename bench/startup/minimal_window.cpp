// The yardstick of the start-up figure: a Qt program that shows one window with one label and
// ends as soon as that window has been painted for the first time, timed as a whole process
// beside the program started with QV_BENCH_EXIT_AFTER_PAINT=1, which ends the same way.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
class ExitAfterFirstPaint : public QObject
{
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return false;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quorvantel"));
    ExitAfterFirstPaint exit;
    label.installEventFilter(&exit);
    label.show();
    return app.exec();
}
