// The yardstick of the start-up figure: a Qt program that shows one window with one label and
// ends once that window has been shown, timed as a whole process beside the program.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quorvantel"));
    label.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
