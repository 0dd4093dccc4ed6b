// The item editor area on screen: rows of every kind loaded through the real list and kind
// buttons, and what the controls then show. Set QV_SHOTS_DIR to also save a picture per kind.
#include "core/Settings.h"
#include "core/MessageTexts.h"
#include "core/ProgramList.h"
#include "core/editor/ItemEditorModel.h"
#include "preview/CrossEditorPreview.h"
#include "preview/CrossPreviewEngine.h"
#include "support/TempProgramFolder.h"
#include "ui/widgets/EditorControls.h"
#include "ui/widgets/ItemEditorArea.h"
#include "ui/widgets/ProgramListsArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QColor captionColour(const QWidget* w)
{
    const QPalette::ColorRole role = qobject_cast<const QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
    return w->palette().color(QPalette::Active, role);
}

const QColor Green(0, 0x80, 0);

class EditorWidgets : public ::testing::Test
{
protected:
    EditorWidgets()
    {
        data.AnimationNumbers = { 1, 2, 3 };
        data.AnimationNames = { "Heart", "Star", "Cross" };
        QStringList effects;
        for (int i = 1; i <= 18; ++i)
            effects << QStringLiteral("Effect %1").arg(i);
        editor.ComboBox1->addItems(effects);
        editor.attach(model);
        model.showError = [this](const QString& m) { errors << m; };
        lists.askYesNo = [](const QString&, const QString&) { return true; };
        lists.showMessage = [](const QString&) {};
        lists.showTickWarning = [] { return true; };
        host.resize(720, 520);
        editor.setParent(&host);
        editor.move(218, 0);
        area.setParent(&host);
        area.move(476, 0);
        host.show();
        data.ActiveProgram = 0;
    }

    // Adds a row with the kind button and commits it; then the user clicks it in listview2.
    int addAndClick(QPushButton* kind)
    {
        QTest::mouseClick(kind, Qt::LeftButton);
        QTest::mouseClick(editor.OK, Qt::LeftButton);
        const int row = area.listview2->count() - 1;
        const QRect r = area.listview2->visualItemRect(area.listview2->item(row));
        QTest::mouseClick(area.listview2->viewport(), Qt::LeftButton, {}, r.center() + QPoint(30, 0));
        return row;
    }

    void shot(const char* name)
    {
        const QString dir = qEnvironmentVariable("QV_SHOTS_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            host.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        }
    }

    ProgramItem& item(int row) { return data.normal[size_t(row)]; }

    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    CrossPreviewEngine engine { PreviewServices::standard(data) };
    CrossEditorPreview preview { engine };
    ItemEditorModel model { lists, preview, settings };
    QWidget host;
    ItemEditorArea editor;
    ProgramListsArea area { lists };
    QStringList errors;
};

TEST_F(EditorWidgets, TemperatureRowShowsItsPageAndStoresItsText)
{
    const int row = addAndClick(editor.btn4);
    shot("temperature");
    EXPECT_EQ(editor.pgc1->currentWidget(), editor.ts2);
    EXPECT_EQ(item(row).text, QStringLiteral("25\u00B0C "));
    EXPECT_EQ(editor.memo1->toPlainText(), QStringLiteral("25\u00B0C "));
    EXPECT_TRUE(editor.lst2->isVisible());
    EXPECT_EQ(editor.lst2->count(), 18);
    EXPECT_TRUE(editor.stoptb->isVisible());
    EXPECT_FALSE(editor.Pstatic->isVisible());
    EXPECT_EQ(captionColour(editor.btn4), Green);
    for (QPushButton* other : { editor.btn1, editor.btn2, editor.btn3, editor.btn5, editor.btn6 })
        EXPECT_NE(captionColour(other), Green);
    EXPECT_EQ(captionColour(editor.Button8), Green);
    // The user moves the pause track: the row stores the code of its position.
    editor.stoptb->setValue(5);
    EXPECT_EQ(item(row).stoptime, 9);
}

TEST_F(EditorWidgets, TwoLineRowSpeedTrackOnEffectListAtStatic)
{
    addAndClick(editor.btn6);
    shot("two-line");
    EXPECT_TRUE(editor.inTb->isEnabled());
    EXPECT_FALSE(editor.ComboBox1->isEnabled());
    EXPECT_EQ(editor.ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(editor.edt5->isVisible());
    EXPECT_TRUE(editor.edt6->isVisible());
    EXPECT_EQ(editor.lst2->count(), 2);
    EXPECT_EQ(captionColour(editor.btn6), Green);
}

TEST_F(EditorWidgets, LargeTimeGreysItsEffectListAndPauseTrack)
{
    const int row = addAndClick(editor.btn2);
    QTest::mouseClick(editor.Button9, Qt::LeftButton);
    shot("time-large");
    EXPECT_EQ(item(row).showlab_1, 0x40);
    EXPECT_FALSE(editor.lst2->isEnabled());
    EXPECT_FALSE(editor.stoptb->isEnabled());
    EXPECT_TRUE(editor.inTb->isEnabled());
    EXPECT_EQ(captionColour(editor.Button9), Green);
    EXPECT_EQ(captionColour(editor.btn2), Green);
}

TEST_F(EditorWidgets, DateStaticThroughItsYesNoGroup)
{
    const int row = addAndClick(editor.btn3);
    EXPECT_TRUE(editor.Pstatic->isVisible());
    EXPECT_FALSE(editor.stoptb->isEnabled());
    editor.rg1->button(0)->click(); // YES
    shot("date-static");
    EXPECT_EQ(item(row).Check_BB, 1);
    EXPECT_EQ(item(row).inmode, 1);
    EXPECT_TRUE(editor.stoptb->isEnabled());
    EXPECT_FALSE(editor.inTb->isEnabled());
    EXPECT_EQ(captionColour(editor.btn3), Green);
}

TEST_F(EditorWidgets, TextRowShowsItsSizeListAndStyleButtons)
{
    addAndClick(editor.btn5);
    shot("text");
    EXPECT_TRUE(editor.cbb1->isVisible());
    EXPECT_TRUE(editor.Button4->isVisible());
    EXPECT_FALSE(editor.Button7->isVisible());
    EXPECT_TRUE(editor.Memo2->isVisible());
    EXPECT_EQ(editor.lst2->count(), 4);
    EXPECT_EQ(editor.lst2->currentRow(), 2);
    EXPECT_EQ(captionColour(editor.btn5), Green);
}

TEST_F(EditorWidgets, AnimationRowPlaysItsPictureOrReportsItMissing)
{
    QDir().mkpath(folder.file("video"));
    // A one-dot GIF picture.
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\xff\x00\xff\xff\xff!\xf9\x04\x00\x00\x00\x00\x00,"
                       "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    folder.write("video/2.gif", QByteArray(gif, sizeof gif - 1));
    QTest::mouseClick(editor.btn1, Qt::LeftButton);
    QTest::mouseClick(editor.OK, Qt::LeftButton);
    const QRect r = editor.lst1->visualItemRect(editor.lst1->item(1));
    QTest::mouseClick(editor.lst1->viewport(), Qt::LeftButton, {}, r.center());
    shot("animation");
    EXPECT_EQ(editor.pgc1->currentWidget(), editor.ts1);
    EXPECT_TRUE(editor.Pstatic->isVisible());
    EXPECT_FALSE(editor.lst2->isVisible());
    EXPECT_EQ(captionColour(editor.btn1), Green);
    // Heart (video/1.gif) has no picture: the error reaches the box; Star plays.
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("1.gif")));
    ASSERT_NE(preview.movie(), nullptr);
    EXPECT_TRUE(preview.movie()->fileName().endsWith(QStringLiteral("video/2.gif")));
    EXPECT_EQ(preview.movie()->speed(), 153); // speed code 3
    EXPECT_EQ(preview.movie()->state(), QMovie::Running);
}

} // namespace
