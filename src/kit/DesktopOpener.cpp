#include "kit/DesktopOpener.h"

#include "kit/WindowOwner.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

// What the opener is given: a file by its path, an address as it is written, an address
// written without its scheme ("www.example.com") as a web address. Empty for a missing file.
QString openerArgument(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(target) ? target : QString();
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return {};
    if (url.isLocalFile())
        return QFileInfo::exists(url.toLocalFile()) ? url.toLocalFile() : QString();
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

void openOnDesktop(const QString& target, QObject* context, std::function<void(const QString& target)> failed)
{
    const QPointer<QObject> asker(context);
    auto fail = [asker, target, failed = std::move(failed)] {
        if (asker && failed)
            failed(target);
    };
    const QString argument = target.trimmed().isEmpty() ? QString() : openerArgument(target.trimmed());
    if (argument.isEmpty()) {
        if (context)
            QTimer::singleShot(0, context, fail);
        return;
    }
    // Qt's own opener starts "xdg-open" detached and cannot tell whether it found a program.
    auto* opener = new QProcess; // no parent: ending the program must not end a viewer it started
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({ argument });
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            opener->deleteLater();
        }
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, fail](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            fail();
        opener->deleteLater();
    });
    opener->start();
}

QString openFailedText(const QString& target)
{
    return QStringLiteral("Unable to open %1\n\nThis desktop has no program for it: open it by hand.").arg(target);
}

void openOrSay(QWidget* window, const QString& target, OpenFailedText text)
{
    openOnDesktop(target, window, [window, text = std::move(text)](const QString& failedTarget) {
        QString said = text ? text(failedTarget) : QString();
        if (said.isEmpty())
            said = openFailedText(failedTarget);
        auto* box
            = new QMessageBox(QMessageBox::Warning, window->window()->windowTitle(), said, QMessageBox::Ok, window);
        box->setObjectName(QLatin1String(OpenFailedBoxName));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setWindowOwner(box, window); // above the status or help window, which may stay on top
        box->open();
    });
}
