// The item editor area on screen: rows of every kind loaded through the real list and kind
// buttons, and what the controls then show. Controls are found by their component names, as
// the translation finds them. Set QV_SHOTS_DIR to also save a picture per kind and language.
#include "core/Clock.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/ItemEditor.h"
#include "kit/FormRegistry.h"
#include "preview/CrossEditorPreview.h"
#include "preview/CrossPreviewEngine.h"
#include "support/Controls.h"
#include "support/EditorFakes.h"
#include "support/TempProgramFolder.h"
#include "support/TranslationParts.h"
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

#include <stdexcept>

namespace {

QColor captionColour(const QWidget* w)
{
    const QPalette::ColorRole role = qobject_cast<const QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
    return w->palette().color(QPalette::Active, role);
}

const QColor Green(0, 0x80, 0);

// The four shipped languages.
const char* const Languages[] = { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" };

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
        model.setEffectNames(effects);
        editor.attach(model);
        links.error = [this](const QString& m) { errors << m; };
        lists.askYesNo = [](const QString&, const QString&) { return true; };
        lists.showMessage = [](const QString&) {};
        lists.showTickWarning = [] { return true; };
        host.setObjectName(QStringLiteral("tpform")); // the translation keys of the main window
        host.resize(720, 520);
        editor.setParent(&host);
        editor.move(218, 0);
        area.setParent(&host);
        area.move(476, 0);
        host.show();
        lists.setActiveList(ProgramList::Normal);
    }

    // A control of the editor by its component name.
    template <typename T = QWidget> T& ctl(const char* name) const
    {
        T* w = editor.findChild<T*>(QLatin1String(name));
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return *w;
    }

    // Adds a row with the kind button and commits it; then the user clicks it in listview2.
    int addAndClick(const char* kindButton)
    {
        QTest::mouseClick(&ctl<QPushButton>(kindButton), Qt::LeftButton);
        QTest::mouseClick(&ctl<QPushButton>("OK"), Qt::LeftButton);
        return clickRow(control<QListWidget>(&area, "listview2")->count() - 1);
    }

    int clickRow(int row)
    {
        QListWidget* view = control<QListWidget>(&area, "listview2");
        const QRect r = view->visualItemRect(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center() + QPoint(30, 0));
        return row;
    }

    // An animation row: the animation button, then a click on its name in lst1.
    // The animation button adds the first animation; a click on another name in lst1 takes
    // its place before OK commits it; then the user clicks the row.
    int addAnimation(int index)
    {
        QTest::mouseClick(&ctl<QPushButton>("btn1"), Qt::LeftButton);
        clickAnimationName(index);
        QTest::mouseClick(&ctl<QPushButton>("OK"), Qt::LeftButton);
        return clickRow(control<QListWidget>(&area, "listview2")->count() - 1);
    }

    void clickAnimationName(int index)
    {
        auto& lst1 = ctl<QListWidget>("lst1");
        QTest::mouseClick(lst1.viewport(), Qt::LeftButton, {}, lst1.visualItemRect(lst1.item(index)).center());
    }

    // A one-dot GIF picture as the preview of an animation.
    void writePreview(int number)
    {
        QDir().mkpath(folder.file("video"));
        const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\xff\x00\xff\xff\xff!\xf9\x04\x00\x00\x00\x00\x00,"
                           "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
        folder.write(QStringLiteral("video/%1.gif").arg(number), QByteArray(gif, sizeof gif - 1));
    }

    void shot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("QV_SHOTS_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            host.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // Where a click on the widget's centre lands: true when on the widget (or inside it).
    bool reachable(const QWidget& w) const
    {
        const QPoint centre = w.mapTo(&host, w.rect().center());
        const QWidget* hit = host.childAt(centre);
        return hit == &w || (hit && w.isAncestorOf(hit));
    }

    // Every YES/NO button shown is reachable by a click.
    void expectOptionGroupsReachable(const QString& when) const
    {
        for (const char* group : { "rg1", "rg2", "cxrdgrp1" }) {
            const auto& g = ctl<RadioGroup>(group);
            if (!g.isVisible())
                continue;
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(reachable(*g.button(i))) << when.toStdString() << ": " << group << " item " << i;
        }
    }

    // Shown controls of the area that lie on one another, and captions cut off by their
    // control. The "-" and "+" labels sit on their tracks' ends, the two line boxes over
    // Memo2 and the "Static" and cross-option boxes outside their panels by design.
    QStringList layoutFaults()
    {
        QStringList faults;
        QList<QWidget*> shown;
        const QList<QWidget*> parents = { &editor, &ctl("ts1"), &ctl("ts2") };
        for (QWidget* parent : parents)
            for (QObject* o : parent->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(&host) && !w->objectName().isEmpty())
                    shown << w;
        const QStringList overlapAllowed
            = { "pgc1", "edt5", "edt6", "lblSpeedMin", "lblSpeedMax", "lblStopMin", "lblStopMax" };
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (a->parentWidget() != b->parentWidget() || overlapAllowed.contains(a->objectName())
                    || overlapAllowed.contains(b->objectName()))
                    continue;
                if (a->geometry().intersects(b->geometry()))
                    faults << a->objectName() + QStringLiteral(" on ") + b->objectName();
            }
        }
        for (QWidget* w : shown) {
            // A control reaching beyond its page or the area is cut.
            if (!w->parentWidget()->rect().contains(w->geometry()))
                faults << w->objectName() + QStringLiteral(" beyond its parent");
            // A caption wider than its control is cut.
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                const int needed = label->fontMetrics().horizontalAdvance(label->text()) + label->indent();
                if (needed > label->width())
                    faults << w->objectName() + QStringLiteral(" cut: ") + label->text();
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 6;
                if (needed > button->width())
                    faults << w->objectName() + QStringLiteral(" cut: ") + button->text();
            }
        }
        for (const char* group : { "rg1", "rg2", "cxrdgrp1" }) {
            const auto& g = ctl<RadioGroup>(group);
            if (!g.isVisibleTo(&host))
                continue;
            for (int i = 0; i < 2; ++i) {
                const QRadioButton* b = g.button(i);
                if (b->sizeHint().width() > b->width())
                    faults << QString::fromLatin1(group) + QStringLiteral(" cut: ") + b->text();
            }
        }
        return faults;
    }

    ProgramItem& item(int row) { return data.normal[size_t(row)]; }

    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    FixedClock clock;
    CrossPreviewEngine engine { PreviewServices::standard(data, clock) };
    CrossEditorPreview preview { engine };
    HookedEditorLinks links;
    ItemEditor model { lists, preview, settings, clock, links };
    QWidget host;
    ItemEditorArea editor;
    ProgramListsArea area { lists };
    QStringList errors;
};

TEST_F(EditorWidgets, TemperatureRowShowsItsPageAndStoresItsText)
{
    const int row = addAndClick("btn4");
    EXPECT_EQ(ctl<QTabWidget>("pgc1").currentWidget(), &ctl("ts2"));
    EXPECT_EQ(item(row).text, QStringLiteral("25\u00B0C "));
    EXPECT_EQ(ctl<QPlainTextEdit>("memo1").toPlainText(), QStringLiteral("25\u00B0C "));
    EXPECT_TRUE(ctl("lst2").isVisible());
    EXPECT_EQ(ctl<QListWidget>("lst2").count(), 18);
    EXPECT_TRUE(ctl("stoptb").isVisible());
    EXPECT_FALSE(ctl("Pstatic").isVisible());
    EXPECT_EQ(captionColour(&ctl("btn4")), Green);
    for (const char* other : { "btn1", "btn2", "btn3", "btn5", "btn6" })
        EXPECT_NE(captionColour(&ctl(other)), Green) << other;
    EXPECT_EQ(captionColour(&ctl("Button8")), Green);
    // The user moves the pause track: the row stores the code of its position.
    ctl<QSlider>("stoptb").setValue(5);
    EXPECT_EQ(item(row).stoptime, 9);
    EXPECT_EQ(ctl<QSlider>("stoptb").value(), 5);
}

TEST_F(EditorWidgets, TwoLineRowSpeedTrackOnEffectListAtStatic)
{
    addAndClick("btn6");
    EXPECT_TRUE(ctl("inTb").isEnabled());
    EXPECT_FALSE(ctl("ComboBox1").isEnabled());
    EXPECT_EQ(ctl<QComboBox>("ComboBox1").currentIndex(), 0);
    EXPECT_TRUE(ctl("edt5").isVisible());
    EXPECT_TRUE(ctl("edt6").isVisible());
    EXPECT_EQ(ctl<QListWidget>("lst2").count(), 2);
    EXPECT_EQ(captionColour(&ctl("btn6")), Green);
}

TEST_F(EditorWidgets, LargeTimeGreysItsEffectListAndPauseTrack)
{
    const int row = addAndClick("btn2");
    QTest::mouseClick(&ctl<QPushButton>("Button9"), Qt::LeftButton);
    EXPECT_EQ(item(row).showlab_1, 0x40);
    EXPECT_FALSE(ctl("lst2").isEnabled());
    EXPECT_FALSE(ctl("stoptb").isEnabled());
    EXPECT_TRUE(ctl("inTb").isEnabled());
    EXPECT_EQ(captionColour(&ctl("Button9")), Green);
    EXPECT_EQ(captionColour(&ctl("btn2")), Green);
}

TEST_F(EditorWidgets, DateStaticThroughItsYesNoGroup)
{
    const int row = addAndClick("btn3");
    EXPECT_TRUE(ctl("Pstatic").isVisible());
    EXPECT_FALSE(ctl("stoptb").isEnabled());
    QTest::mouseClick(ctl<RadioGroup>("rg1").button(0), Qt::LeftButton); // YES
    EXPECT_EQ(item(row).Check_BB, 1);
    EXPECT_EQ(item(row).inmode, 1);
    EXPECT_TRUE(ctl("stoptb").isEnabled());
    EXPECT_FALSE(ctl("inTb").isEnabled());
    EXPECT_EQ(ctl<RadioGroup>("rg1").itemIndex(), 0);
    EXPECT_EQ(captionColour(&ctl("btn3")), Green);
}

TEST_F(EditorWidgets, TextRowShowsItsSizeListAndStyleButtons)
{
    addAndClick("btn5");
    EXPECT_TRUE(ctl("cbb1").isVisible());
    EXPECT_TRUE(ctl("Button4").isVisible());
    EXPECT_FALSE(ctl("Button7").isVisible());
    EXPECT_TRUE(ctl("Memo2").isVisible());
    EXPECT_EQ(ctl<QListWidget>("lst2").count(), 4);
    EXPECT_EQ(ctl<QListWidget>("lst2").currentRow(), 2);
    EXPECT_EQ(captionColour(&ctl("btn5")), Green);
}

TEST_F(EditorWidgets, AnimationRowPlaysItsPictureOrReportsItMissing)
{
    writePreview(2);
    // Heart is added first and has no picture; Star takes its place while it is pending.
    QTest::mouseClick(&ctl<QPushButton>("btn1"), Qt::LeftButton);
    clickAnimationName(1);
    EXPECT_EQ(ctl<QTabWidget>("pgc1").currentWidget(), &ctl("ts1"));
    EXPECT_TRUE(ctl("Pstatic").isVisible());
    EXPECT_FALSE(ctl("lst2").isVisible());
    EXPECT_EQ(captionColour(&ctl("btn1")), Green);
    // Heart (video/1.gif) has no picture: the error reaches the box; Star plays.
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("1.gif")));
    ASSERT_NE(preview.movie(), nullptr);
    EXPECT_TRUE(preview.movie()->fileName().endsWith(QStringLiteral("video/2.gif")));
    EXPECT_EQ(preview.movie()->speed(), 153); // speed code 3
    EXPECT_EQ(preview.movie()->state(), QMovie::Running);
}

// A row of each kind with the slowest speed and the longest pause, clicked again: its page,
// its tracks at the positions of its codes, and its kind button the only green one.
TEST_F(EditorWidgets, EveryKindShowsItsPageTracksAndOnlyItsKindButtonGreen)
{
    const struct {
        const char* button; // nullptr: an animation
        const char* page;
        const char* kindButton;
    } kinds[] = { { nullptr, "ts1", "btn1" }, { "btn2", "ts2", "btn2" }, { "btn3", "ts2", "btn3" },
        { "btn4", "ts2", "btn4" }, { "btn5", "ts2", "btn5" }, { "btn6", "ts2", "btn6" } };
    writePreview(3);
    for (const auto& k : kinds) {
        const int row = k.button ? addAndClick(k.button) : addAnimation(2);
        item(row).inspeed = 7;
        item(row).stoptime = 9;
        clickRow(row);
        EXPECT_EQ(ctl<QTabWidget>("pgc1").currentWidget(), &ctl(k.page)) << k.kindButton;
        EXPECT_EQ(ctl<QSlider>("inTb").value(), 1) << k.kindButton;
        EXPECT_EQ(ctl<QSlider>("stoptb").value(), 5) << k.kindButton;
        // The tracks wrote back the codes they show.
        EXPECT_EQ(item(row).inspeed, 7) << k.kindButton;
        EXPECT_EQ(item(row).stoptime, 9) << k.kindButton;
        for (const char* b : { "btn1", "btn2", "btn3", "btn4", "btn5", "btn6" })
            EXPECT_EQ(captionColour(&ctl(b)) == Green, qstrcmp(b, k.kindButton) == 0) << k.kindButton << " " << b;
    }
}

TEST_F(EditorWidgets, YesNoButtonsAreReachableBeforeAndAfterEveryLoad)
{
    writePreview(1);
    expectOptionGroupsReachable(QStringLiteral("before the first load"));
    for (const char* kind : { "btn2", "btn3", "btn4", "btn5", "btn6" }) {
        addAndClick(kind);
        expectOptionGroupsReachable(QString::fromLatin1(kind));
    }
    addAnimation(0);
    expectOptionGroupsReachable(QStringLiteral("animation"));
}

// Every kind of row loaded in each shipped language: nothing cut off, nothing lying on
// another control.
TEST_F(EditorWidgets, EveryKindLaidOutInEveryLanguage)
{
    folder.copyShipped(QStringLiteral("language"));
    folder.copyShipped(QStringLiteral("tiaoping.ini"));
    writePreview(1);
    const struct {
        const char* name;
        const char* button; // nullptr: an animation
    } kinds[] = { { "animation", nullptr }, { "time", "btn2" }, { "date", "btn3" }, { "temperature", "btn4" },
        { "text", "btn5" }, { "two-line", "btn6" } };
    for (const char* language : Languages) {
        const QString lang = QLatin1String(language);
        FormRegistry forms;
        TranslationParts translation { settings, texts, forms };
        translation.session.change(lang);
        // As the main window follows the language: its controls, then what its areas add.
        translation.apply(lang, &host);
        editor.showLanguage(lang, translation.windowTexts, texts.text(QStringLiteral("Typetext")));
        area.showStartCaption(texts.text(QStringLiteral("StartPreview")));
        EXPECT_TRUE(layoutFaults().isEmpty())
            << language << " before the first load: " << layoutFaults().join(QStringLiteral(", ")).toStdString();
        shot(lang + QStringLiteral("-start"));
        for (const auto& k : kinds) {
            if (k.button)
                addAndClick(k.button);
            else
                addAnimation(0);
            const QString when = lang + QLatin1Char('-') + QLatin1String(k.name);
            shot(when);
            const QStringList faults = layoutFaults();
            EXPECT_TRUE(faults.isEmpty())
                << when.toStdString() << ": " << faults.join(QStringLiteral(", ")).toStdString();
        }
        lists.clearAsking(ProgramList::Normal); // the question is answered yes
    }
}

} // namespace
