/*
 * Checks what the home screen does when a list button is pressed, depending on the crosses
 * registered and on the list already present. The model reads the registry, sets the target flags
 * in the shared program data and then works through the interface, here a recorder that logs most
 * requests as text and gives preset answers. A test registers its crosses and sets the answers
 * first, presses once, then compares the log and the shared data.
 */
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/SafeFile.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/TargetChoice.h"
#include "support/TempProgramFolder.h"
#include "ui/HomeScreenModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>

namespace {

// The plain fields are the answers the model will get, so a test sets them before it presses a
// button. By default the list is empty, its first row is of class 2, a save is accepted and the
// disk has room.
struct RecordingHome : HomeScreenUi {
    QStringList calls;
    bool normalEmpty = true;
    int firstRowClass = 2;
    bool saveAnswer = true;
    void showTargetChooser() override { calls << QStringLiteral("chooser"); }
    void rebuildCatalogue() override { calls << QStringLiteral("catalogue"); }
    void setTwoLineTextEnabled(bool enabled) override { calls << QStringLiteral("btn6 %1").arg(enabled); }
    std::function<void(bool)> setListsEnabledHook;
    void setListsEnabled(bool enabled) override
    {
        // Calling an empty std::function throws, so tests that set no hook pass by here. The call
        // is not logged either, and the expected lists do not show it.
        if (setListsEnabledHook)
            setListsEnabledHook(enabled);
    }
    void setActiveListEnabled(bool) override { }
    // The list asked about is ignored: normalEmpty answers for the special list too.
    bool listEmpty(ProgramList) override { return normalEmpty; }
    int firstRowModelClass(ProgramList) override { return firstRowClass; }
    bool askSave() override
    {
        calls << QStringLiteral("ask save");
        return saveAnswer;
    }
    void saveList(ProgramList list, const QString& folder) override
    {
        // Logged before the throw, so a refused save still leaves its "save" entry, followed by
        // "refused".
        calls << QStringLiteral("save %1 %2").arg(static_cast<int>(list)).arg(folder);
        if (diskFull)
            throw FileWriteError(
                folder + QStringLiteral("/week.db"), QStringLiteral("No space left on device"), ENOSPC);
    }
    bool diskFull = false;
    void writeRefused(const FileWriteError& error) override { calls << QStringLiteral("refused ") + error.fileName(); }
    void clearList(ProgramList list, bool ask) override
    {
        calls << QStringLiteral("clear %1 ask %2").arg(static_cast<int>(list)).arg(ask);
    }
    void openList(ProgramList list, const QString& folder) override
    {
        calls << QStringLiteral("open %1 %2").arg(static_cast<int>(list)).arg(folder);
    }
    bool askNormalList() override { return true; }
    void startAdding(int button) override { calls << QStringLiteral("press btn%1").arg(button); }
    void openHelp() override { calls << QStringLiteral("help"); }
};

// Each test gets a new fixture with its own folder, so the registry starts without crosses. The
// model comes last because it is built from the members above it.
struct Home : ::testing::Test {
    TempProgramFolder folder;
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    TargetChoice choice;
    RecordingHome ui;
    HomeScreenModel home { { data, lists, choice, registry, ui } };
};

} // namespace

TEST_F(Home, WithoutAPairedCrossTheListButtonsDoNothing)
{
    home.startNormalList();
    home.startSpecialList();
    home.openSavedList();
    EXPECT_TRUE(ui.calls.isEmpty());
    EXPECT_EQ(data.activeList(), ProgramList::None);
}

TEST_F(Home, OneVrCrossSetsTheTargetFlagsAndAnEmptyListAsksNothing)
{
    registry.registerCross(QStringLiteral("VR012-0001"), 1);
    // A value other than 0, so that the reset checked below can be seen.
    data.RandomPlayAnswer = 2;
    home.startNormalList();
    EXPECT_EQ(data.TargetModelClass, 0);
    EXPECT_EQ(data.TargetHasVR, 1);
    EXPECT_EQ(data.TargetIsClass01, 1);
    EXPECT_EQ(data.RandomPlayAnswer, 0); // reset without a question
    // The whole log is compared: an "ask save" or "clear" entry for the empty list would fail
    // here.
    EXPECT_EQ(ui.calls,
        (QStringList { QStringLiteral("btn6 0"), QStringLiteral("catalogue"), QStringLiteral("press btn5") }));
    EXPECT_TRUE(data.GuidedStart);
}

TEST_F(Home, AListOfAnotherFamilyIsOfferedForSavingThenClearedWithoutASecondQuestion)
{
    registry.registerCross(QStringLiteral("ZN012-0001"), 1);
    // Set to 1 beforehand, so the check below can tell a kept flag from one reset to 0.
    data.TargetIsClass01 = 1;
    ui.normalEmpty = false;
    ui.firstRowClass = 1;
    home.startNormalList();
    EXPECT_EQ(data.TargetModelClass, 2);
    EXPECT_EQ(data.TargetIsClass01, 1); // kept for a class-2 cross
    // Rows of class 1 are saved under Data1/MK; the next test, with class 2, expects Data1/QX. The
    // "ask 0" is the clear told not to ask, as the save question has already been put.
    EXPECT_EQ(ui.calls,
        (QStringList { QStringLiteral("btn6 1"), QStringLiteral("catalogue"), QStringLiteral("ask save"),
            QStringLiteral("save 0 Data1/MK"), QStringLiteral("clear 0 ask 0"), QStringLiteral("press btn5") }));
}

// START's save refused by a full disk: the user is told why, the list stays with its controls
// as they were, and START goes no further.
TEST_F(Home, ARefusedSaveIsToldAndKeepsTheList)
{
    registry.registerCross(QStringLiteral("ZN012-0001"), 1);
    ui.normalEmpty = false;
    ui.diskFull = true;
    lists.setEnableof(true);
    std::array<bool, ListControlCount> before {};
    for (int c = 0; c < ListControlCount; ++c)
        before[size_t(c)] = lists.controlEnabled(static_cast<ListControl>(c));
    // Passes the model's request on to the real lists. Without this the recorder would drop it,
    // and the comparison of controls at the end could not notice any left disabled.
    ui.setListsEnabledHook = [this](bool enabled) { lists.setEnableALL(enabled); };
    home.startNormalList();
    // Skips what was logged before the question. The log must then end with the refusal: no
    // "clear", which would lose the unsaved list, and no button press.
    EXPECT_EQ(ui.calls.mid(ui.calls.indexOf(QStringLiteral("ask save"))),
        (QStringList { QStringLiteral("ask save"), QStringLiteral("save 0 Data1/QX"),
            QStringLiteral("refused Data1/QX/week.db") }));
    // The index is printed on failure to tell which control changed.
    for (int c = 0; c < ListControlCount; ++c)
        EXPECT_EQ(lists.controlEnabled(static_cast<ListControl>(c)), before[size_t(c)]) << c;
    EXPECT_FALSE(data.GuidedStart);
}

TEST_F(Home, TwoCrossesShowTheChooserAndEndTheRestoredTargets)
{
    registry.registerCross(QStringLiteral("ZN012-0001"), 1);
    registry.registerCross(QStringLiteral("ZN012-0002"), 1);
    choice.TargetChooserForced = true;
    // Five leftovers with a serial that is not registered: the press must drop them all, while
    // TargetSerials takes the two registered crosses.
    choice.targets = QStringList(5, QStringLiteral("ZN012-0009"));
    home.openSavedList(); // Guide: the normal list opened from its data folder
    EXPECT_FALSE(choice.TargetChooserForced);
    EXPECT_TRUE(choice.TargetChooserShown);
    EXPECT_EQ(choice.targets.size(), 0);
    EXPECT_EQ(choice.TargetSerials.size(), 2);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("chooser")));
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("open 0 Data1/")));
    // The other entries may come in any order, but the button press has to be the final step.
    EXPECT_EQ(ui.calls.last(), QStringLiteral("press btn1"));
    EXPECT_FALSE(data.GuidedStart);
}
