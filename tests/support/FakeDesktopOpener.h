#pragma once
// A fake desktop opener "xdg-open", first on the PATH while this object lives: it records what
// it was given and ends with the exit code the test asks for.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class FakeDesktopOpener
{
public:
    FakeDesktopOpener()
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
        qputenv("FAKE_OPEN_LOG", log().toLocal8Bit());
    }
    ~FakeDesktopOpener()
    {
        qputenv("PATH", m_path);
        qunsetenv("FAKE_OPEN_LOG");
    }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }

    // The opener records its arguments, waits `wait` seconds and ends with `code`.
    bool install(int code, const char* wait = "0") const
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$FAKE_OPEN_LOG\"\nsleep ") + wait + "\nexit "
            + QByteArray::number(code) + "\n");
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // No fake on the PATH any more.
    void uninstall() const { QFile::remove(m_dir.filePath(QStringLiteral("xdg-open"))); }

    QString log() const { return m_dir.filePath(QStringLiteral("opened.log")); }
    // What the opener was given, one argument a line.
    QString opened() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Runs the event loop until `done` or `ms` milliseconds.
    template <typename F> static void waitFor(F done, int ms = 5000)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
