// Opening files and addresses on the desktop, against a fake "xdg-open" on the PATH that records
// what it was given and ends with the exit code the test asks for.
#include "kit/DesktopOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class DesktopOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
        qputenv("FAKE_OPEN_LOG", log().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        qunsetenv("FAKE_OPEN_LOG");
    }

    // The fake opener: records its arguments, waits, ends with `code`.
    void fakeOpener(int code, const char* wait = "0")
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$FAKE_OPEN_LOG\"\nsleep ") + wait + "\nexit "
            + QByteArray::number(code) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString log() const { return m_dir.filePath(QStringLiteral("opened.log")); }
    QString opened() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString existingFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("FAQ_en.pdf"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return file;
    }

    // Runs the event loop until `done` or 5 s.
    template <typename F> static void waitFor(F done, int ms = 5000)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

TEST_F(DesktopOpenerTest, ReportsTheTargetWhenTheOpenerFailsOrCannotRun)
{
    struct Case {
        const char* what;
        int exitCode; // -1: no opener on the PATH
        bool file; // an existing file, else an address
        bool fails;
    };
    const Case cases[] = {
        { "opened", 0, true, false },
        { "address opened", 0, false, false },
        { "no program for it", 3, false, true },
        { "the chosen program failed", 4, true, true },
        { "no opener at all", -1, false, true },
    };
    for (const Case& c : cases) {
        QFile::remove(log());
        QFile::remove(m_dir.filePath(QStringLiteral("xdg-open")));
        if (c.exitCode >= 0)
            fakeOpener(c.exitCode);
        const QString target = c.file ? existingFile() : QStringLiteral("mailto:support@quorvantel.example.com");
        QObject context;
        std::optional<QString> failed;
        openOnDesktop(target, &context, [&](const QString& t) { failed = t; });
        waitFor([&] { return failed.has_value() || (c.exitCode == 0 && !opened().isEmpty()); });
        if (!c.fails) // success says nothing: give the opener's end time to come through
            waitFor([] { return false; }, 300);
        EXPECT_EQ(failed.has_value(), c.fails) << c.what;
        if (c.fails) {
            EXPECT_EQ(failed.value_or(QString()), target) << c.what;
        }
        if (c.exitCode >= 0) {
            EXPECT_EQ(opened(), target + QLatin1Char('\n')) << c.what;
        }
    }
}

TEST_F(DesktopOpenerTest, AMissingFileFailsWithoutRunningTheOpener)
{
    fakeOpener(0);
    QObject context;
    std::optional<QString> failed;
    const QString missing = m_dir.filePath(QStringLiteral("FAQ/FAQ_it.pdf"));
    openOnDesktop(missing, &context, [&](const QString& t) { failed = t; });
    EXPECT_FALSE(failed) << "reported from the event loop, not from inside the call";
    waitFor([&] { return failed.has_value(); });
    EXPECT_EQ(failed.value_or(QString()), missing);
    EXPECT_EQ(opened(), QString());
}

TEST_F(DesktopOpenerTest, AnAskerThatIsGoneIsNotCalled)
{
    fakeOpener(3, "0.3");
    auto context = std::make_unique<QObject>();
    bool called = false;
    openOnDesktop(existingFile(), context.get(), [&](const QString&) { called = true; });
    context.reset();
    waitFor([&] { return !opened().isEmpty(); });
    waitFor([] { return false; }, 700); // the opener has ended meanwhile
    EXPECT_FALSE(called);
}

TEST_F(DesktopOpenerTest, TheBoxOverTheWindowNamesWhatCouldNotBeOpened)
{
    fakeOpener(3);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvantel"));
    window.show();
    const QString address = QStringLiteral("https://quorvantel.example.com/Sav/Diagnostic?tm=37003700");
    openOrSay(&window, address);
    QMessageBox* box = nullptr;
    waitFor([&] { return (box = window.findChild<QMessageBox*>(QLatin1String(OpenFailedBoxName))) != nullptr; });
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(address)) << qPrintable(box->text());
    EXPECT_EQ(box->text(), openFailedText(address));
    EXPECT_TRUE(box->isVisible());
    box->close();
}
