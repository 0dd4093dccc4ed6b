/*
 * Drives the target chooser window through its own controls, found by object name, and checks what
 * reaches the shared TargetChoice. The fixture registers three serials in a registry kept in a
 * temporary program folder; the tests then show the window, tick crosses and leave by OK or by
 * closing. The rebuild callback must run once after OK and not at all after a plain close.
 */
#include "core/ProgramData.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/TargetChoice.h"
#include "link/widgets/TFRegeditShow.h"
#include "support/Controls.h"
#include "support/TempProgramFolder.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

// Member order matters: the registry takes its file from the folder, the model takes choice,
// registry and data, and the window takes the model.
struct ChooserWindow : ::testing::Test {
    TempProgramFolder folder;
    CrossRegistry registry { folder.file(QStringLiteral("Regedit")) };
    TargetChoice choice;
    ProgramData data;
    TargetChooserModel model { choice, registry, data };
    int catalogueRebuilds = 0;
    TFRegeditShow window { model, [this] { ++catalogueRebuilds; } };

    void SetUp() override
    {
        // Two serials of one class and one of another, so that ticking one class can be seen to
        // untick the other.
        choice.TargetSerials
            = { QStringLiteral("ZN012-0001"), QStringLiteral("ZN012-0002"), QStringLiteral("AM012-0003") };
        for (const QString& s : choice.TargetSerials)
            registry.registerCross(s, 1);
    }
};

TEST_F(ChooserWindow, TicksFollowTheModelAndOkSendsToTheTickedCrosses)
{
    window.show();
    QListWidget* list = control<QListWidget>(&window, "CheckListBox1");
    auto* grp1 = control<QGroupBox>(&window, "grp1");
    auto* edt1 = control<QLineEdit>(&window, "edt1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("AM012-0003")); // sorted
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(grp1->isEnabled()); // one cross of its class: nothing to synchronise

    // Rows are sorted, so row 0 is the AM serial and rows 1 and 2 are the two ZN serials.
    list->item(1)->setCheckState(Qt::Checked); // a ZN cross: its whole class, the AM one off
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(grp1->isEnabled());
    radioItem(control<QGroupBox>(&window, "rg1"), 0)->click(); // yes
    EXPECT_TRUE(edt1->isVisible());
    EXPECT_TRUE(edt1->text().startsWith(QStringLiteral("ZN012-0001 ")));

    control<QPushButton>(&window, "Button1")->click();
    EXPECT_FALSE(window.isVisible());
    // One click ticked both ZN serials, so two of the three serials are left as targets.
    EXPECT_EQ(choice.targets.size(), 2);
    EXPECT_TRUE(choice.isyesorno);
    EXPECT_FALSE(model.cancelled());
    EXPECT_EQ(catalogueRebuilds, 1);
}

TEST_F(ChooserWindow, ClosingWithoutOkCancelsTheSend)
{
    window.show();
    window.close();
    EXPECT_TRUE(model.cancelled());
    EXPECT_EQ(catalogueRebuilds, 0);
}
