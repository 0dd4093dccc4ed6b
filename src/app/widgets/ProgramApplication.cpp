#include "app/widgets/ProgramApplication.h"

#include "core/ProcessState.h"

#include <QMessageBox>

#include <exception>

namespace {
ProgramApplication::ErrorPresenter &presenter()
{
    static ProgramApplication::ErrorPresenter current;
    return current;
}
} // namespace

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); });
}

bool ProgramApplication::guarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const std::exception &e) {
        // IniWriteError's message is "Unable to write to <file>".
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
    return false;
}

void ProgramApplication::setErrorPresenter(ErrorPresenter p)
{
    presenter() = std::move(p);
}

void ProgramApplication::showError(const QString &text)
{
    const QString caption = processState().ApplicationTitle;
    if (presenter()) {
        presenter()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}
