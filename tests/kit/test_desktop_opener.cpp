// Opening files and addresses on the desktop, against a fake "xdg-open" on the PATH that records
// what it was given and ends with the exit code the test asks for.
#include "kit/DesktopOpener.h"
#include "support/FakeDesktopOpener.h"

#include <QFile>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class DesktopOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_opener.isValid()); }

    void fakeOpener(int code, const char* wait = "0") { ASSERT_TRUE(m_opener.install(code, wait)); }
    QString log() const { return m_opener.log(); }
    QString opened() const { return m_opener.opened(); }
    QString existingFile()
    {
        const QString file = m_opener.folder() + QStringLiteral("/FAQ_en.pdf");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return file;
    }
    template <typename F> static void waitFor(F done, int ms = 5000) { FakeDesktopOpener::waitFor(done, ms); }

    FakeDesktopOpener m_opener;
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
        m_opener.uninstall();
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
    const QString missing = m_opener.folder() + QStringLiteral("/FAQ/FAQ_it.pdf");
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

// The box speaks the caller's text, asked when it shows (a language chosen meanwhile is the one
// it speaks); without one it says it in the built-in English.
TEST_F(DesktopOpenerTest, TheBoxOverTheWindowNamesWhatCouldNotBeOpened)
{
    fakeOpener(3);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvantel"));
    window.show();
    const QString address = QStringLiteral("https://quorvantel.example.com/Sav/Diagnostic?tm=37003700");
    const QString english
        = QStringLiteral("Unable to open %1\n\nThis desktop has no program for it: open it by hand.").arg(address);
    EXPECT_EQ(openFailedText(address), english);
    struct Case {
        const char* what;
        bool hasText;
        const char* later; // the language's text once openOrSay has returned
        QString expected;
    };
    const Case cases[] = {
        { "the caller's text", true, "Impossible d'ouvrir", QStringLiteral("Impossible d'ouvrir ") + address },
        { "the caller has none", true, "", english },
        { "no text given", false, "", english },
    };
    for (const Case& c : cases) {
        QString language = QStringLiteral("Unable");
        OpenFailedText text;
        if (c.hasText)
            text = [&language](const QString& target) {
                return language.isEmpty() ? QString() : language + QLatin1Char(' ') + target;
            };
        openOrSay(&window, address, text);
        language = QLatin1String(c.later);
        QMessageBox* box = nullptr;
        waitFor([&] { return (box = window.findChild<QMessageBox*>(QLatin1String(OpenFailedBoxName))) != nullptr; });
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(box->text(), c.expected) << c.what;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvantel"));
        EXPECT_TRUE(box->isVisible());
        delete box;
    }
}

namespace {

// The box shows above its window, which may stay on top (the status window, the pairing help):
// the window owns it and, when the window stays on top, so does the box.
TEST_F(DesktopOpenerTest, TheBoxShowsAboveItsWindowEvenOneOnTop)
{
    fakeOpener(3);
    for (const bool onTop : { false, true }) {
        SCOPED_TRACE(onTop ? "window on top" : "plain window");
        QWidget window;
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window.show();
        openOrSay(&window, QStringLiteral("mailto:help@example.org"), {});
        QMessageBox* box = nullptr;
        waitFor([&] { return (box = window.findChild<QMessageBox*>(QLatin1String(OpenFailedBoxName))) != nullptr; });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &window);
        EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(box->isVisible());
    }
}

} // namespace
