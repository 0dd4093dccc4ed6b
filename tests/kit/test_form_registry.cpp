/*
 * These tests pin down how FormRegistry hands out windows, both those added ready made and those
 * registered with a maker that runs at the first lookup. The local Registry owns each widget and
 * logs each on-demand making, so a test can tell a plain lookup from one that created something.
 * They cover one making per name, makers that look up or register other windows while they run,
 * and windows destroyed by their owner.
 */
#include "kit/FormRegistry.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A registry whose windows on demand are counted as they are made.
struct Registry {
    FormRegistry forms;
    std::vector<std::unique_ptr<QWidget>> made;
    QStringList makeLog;

    QWidget* named(const QString& name)
    {
        made.push_back(std::make_unique<QWidget>());
        made.back()->setObjectName(name);
        return made.back().get();
    }
    void onDemand(const QString& name, std::function<void()> before = {})
    {
        forms.addOnDemand(name, [this, name, before] {
            if (before)
                before();
            // Logged after the nested call, so a window that the maker itself needs comes first in
            // the log.
            makeLog << name;
            return named(name);
        });
    }
};

TEST(FormRegistry, AWindowOnDemandIsMadeOnceAtItsFirstLookup)
{
    Registry r;
    r.forms.add(r.named(QStringLiteral("tpform")));
    r.onDemand(QStringLiteral("setform"));
    EXPECT_EQ(r.forms.existing(QStringLiteral("setform")), nullptr);
    EXPECT_EQ(r.forms.all().size(), 1);
    EXPECT_TRUE(r.makeLog.isEmpty());

    QWidget* setform = r.forms.find(QStringLiteral("setform"));
    ASSERT_NE(setform, nullptr);
    EXPECT_EQ(setform->objectName(), QStringLiteral("setform"));
    EXPECT_EQ(r.forms.find(QStringLiteral("setform")), setform);
    EXPECT_EQ(r.forms.existing(QStringLiteral("setform")), setform);
    EXPECT_EQ(r.makeLog, QStringList { QStringLiteral("setform") });
    EXPECT_EQ(r.forms.find(QStringLiteral("unknown")), nullptr);
}

TEST(FormRegistry, MakersMayNeedOtherWindowsAndTheOrderIsTheRegistrationOrder)
{
    Registry r;
    r.onDemand(QStringLiteral("frmImageViewer"));
    r.forms.add(r.named(QStringLiteral("tpform")));
    // The Port dialog's maker asks for the viewer (made then) and for itself (not made twice).
    r.onDemand(QStringLiteral("setform"), [&r] {
        EXPECT_NE(r.forms.find(QStringLiteral("frmImageViewer")), nullptr);
        // While a window's maker runs, looking up that same window gives null instead of starting
        // the maker again.
        EXPECT_EQ(r.forms.find(QStringLiteral("setform")), nullptr);
        r.onDemand(QStringLiteral("late")); // registered while a window is made
    });
    r.onDemand(QStringLiteral("frmdel"));

    ASSERT_NE(r.forms.find(QStringLiteral("setform")), nullptr);
    EXPECT_EQ(r.makeLog, (QStringList { QStringLiteral("frmImageViewer"), QStringLiteral("setform") }));

    r.forms.makeAll();
    QStringList order;
    for (QWidget* w : r.forms.all())
        order << w->objectName();
    EXPECT_EQ(order,
        (QStringList { QStringLiteral("frmImageViewer"), QStringLiteral("tpform"), QStringLiteral("setform"),
            QStringLiteral("frmdel"), QStringLiteral("late") }));
    // Four and not five, because tpform was added ready made and has no maker to log.
    EXPECT_EQ(r.makeLog.size(), 4);
}

TEST(FormRegistry, AWindowDestroyedIsGoneAndNotMadeAgain)
{
    Registry r;
    r.onDemand(QStringLiteral("frmdel"));
    ASSERT_NE(r.forms.find(QStringLiteral("frmdel")), nullptr);
    // Destroys the widget behind the registry's back; the name then finds null, and makeAll does
    // not run its maker a second time.
    r.made.clear();
    EXPECT_EQ(r.forms.find(QStringLiteral("frmdel")), nullptr);
    r.forms.makeAll();
    EXPECT_TRUE(r.forms.all().isEmpty());
    EXPECT_EQ(r.makeLog.size(), 1);
}

} // namespace
