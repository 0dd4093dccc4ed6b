// The preview run on a fake clock: rows follow one another through the row click.
#include "EditorFixture.h"

#include "preview/CrossPreviewEngine.h"
#include "preview/PreviewRun.h"
#include "preview/PreviewTimer.h"

namespace {

// Joins a real preview engine and a real run to timers that tick when a test calls them, so no
// test waits. The run moves by clicking list rows, and those clicks are recorded in loads;
// comparing that list with the expected row numbers shows the order in which a run went through
// the rows.
class PreviewRunTest : public EditorFixture
{
protected:
    PreviewRunTest()
    {
        PreviewServices s;
        s.program = &data;
        // Reads the member at each call, so a test could advance time by changing tick.
        s.tickCount = [this] { return tick; };
        s.clock = &clock;
        s.makeTimer = [] { return std::unique_ptr<PreviewTimer>(new ManualPreviewTimer); };
        engine = std::make_unique<CrossPreviewEngine>(s);
        auto timer = std::make_unique<ManualPreviewTimer>();
        // The raw pointer is taken before the timer is moved into the run, which owns it from then
        // on. It stays usable as long as run exists and must not be deleted here.
        dwell = timer.get();
        run = std::make_unique<PreviewRun>(lists, *engine, std::move(timer),
            [](const QString& key) -> QString { return QStringLiteral("<") + key + QLatin1Char('>'); });
        QObject::connect(
            &lists, &ProgramLists::workingRowClicked, &lists, [this](ProgramList, int row) { loads << row; });
    }

    // Two committed normal rows, the first one current.
    void twoRows()
    {
        add(ProgramList::Normal, ItemKind::Time);
        add(ProgramList::Normal, ItemKind::Temperature);
        click(ProgramList::Normal, 0);
        // The clicks of the set-up are dropped, so loads starts with the first one made by the
        // run.
        loads.clear();
    }

    quint32 tick = 1000;
    std::unique_ptr<CrossPreviewEngine> engine;
    ManualPreviewTimer* dwell = nullptr;
    // Declared after engine and so destroyed before it, because the run works on the engine
    // through a reference.
    std::unique_ptr<PreviewRun> run;
    QList<int> loads;
};

} // namespace

TEST_F(PreviewRunTest, StartLoadsSecondRowThenFirstAndHidesTheEditor)
{
    twoRows();
    run->runNormalList();
    // Starting on row 0 would be no change of row, as it is already current. The run goes to row 1
    // and back, and ends with the first row loaded.
    EXPECT_EQ(loads, (QList<int> { 1, 0 }));
    EXPECT_EQ(data.CurrentItem, 0);
    EXPECT_TRUE(run->running());
    EXPECT_EQ(engine->PreviewRunMode, 1);
    EXPECT_TRUE(dwell->isActive());
    EXPECT_TRUE(run->areasTransparent());
    EXPECT_EQ(run->caption(ProgramList::Normal), QStringLiteral("<StopPreview>"));
    const QStringList hidden = run->hiddenControls();
    for (const char* name : { "Area_B", "btn11", "Language1", "N1", "listview2", "ListView3", "cxButton6", "button6" })
        EXPECT_TRUE(hidden.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(hidden.contains(QStringLiteral("button16"))); // the pressed button stays
}

TEST_F(PreviewRunTest, LastRowIsFollowedByTheFirst)
{
    twoRows();
    run->runNormalList();
    loads.clear();
    // Each call stands for one finished effect. From row 0 the run goes to 1, wraps to 0 because
    // there is no row 2, and then goes to 1 again.
    engine->ProView(); // an effect reached its end
    engine->ProView();
    engine->ProView();
    EXPECT_EQ(loads, (QList<int> { 1, 0, 1 }));
}

TEST_F(PreviewRunTest, PauseCodeOneGivesWayAtTheSecondDwellTick)
{
    twoRows();
    // The two rows get the shortest and the longest pause, and the limit is two ticks per pause
    // unit: 2 ticks for row 0 and 18 for row 1.
    item(ProgramList::Normal, 0).stoptime = 1;
    item(ProgramList::Normal, 1).stoptime = 9;
    run->runNormalList();
    loads.clear();
    dwell->tick();
    EXPECT_TRUE(loads.isEmpty());
    dwell->tick();
    EXPECT_EQ(loads, QList<int> { 1 });
    // Row 1 has pause 9: 18 ticks counted from that advance.
    for (int i = 0; i < 17; ++i)
        dwell->tick();
    // After 17 ticks the run must still be on row 1. Had the two ticks spent on row 0 been counted
    // as well, it would have moved on by now.
    EXPECT_EQ(loads, QList<int> { 1 });
    dwell->tick();
    EXPECT_EQ(loads, (QList<int> { 1, 0 }));
}

TEST_F(PreviewRunTest, StopRestoresEverythingAndPreviewsTheFirstRow)
{
    twoRows();
    run->runNormalList();
    // Moves the run to row 1, so the return to row 0 after the stop is a visible change.
    engine->ProView();
    loads.clear();
    // The same call starts and stops: made during a run, it ends it and restores captions,
    // controls and areas.
    run->runNormalList();
    EXPECT_FALSE(run->running());
    EXPECT_EQ(engine->PreviewRunMode, 0);
    EXPECT_TRUE(run->hiddenControls().isEmpty());
    EXPECT_FALSE(run->areasTransparent());
    EXPECT_FALSE(dwell->isActive());
    EXPECT_EQ(run->caption(ProgramList::Normal), QStringLiteral("<StartPreview>"));
    EXPECT_EQ(loads, QList<int> { 0 });
    // Outside a run an effect's end moves nowhere.
    engine->PreviewRunMode = 0;
    dwell->tick();
    EXPECT_EQ(loads, QList<int> { 0 });
}

TEST_F(PreviewRunTest, SpecialRunHidesTheNormalRunButtonAndEmptyListDoesNothing)
{
    // With no rows there is nothing to load, so the call must leave the run stopped instead of
    // hiding the editor.
    run->runNormalList();
    EXPECT_FALSE(run->running());
    add(ProgramList::Special, ItemKind::Date);
    run->runSpecialList();
    EXPECT_TRUE(run->running());
    // The button of the other list is hidden, so the two runs cannot be started over one another;
    // the caption changes just for the list that is running.
    EXPECT_TRUE(run->hiddenControls().contains(QStringLiteral("button16")));
    EXPECT_TRUE(run->hiddenControls().contains(QStringLiteral("Bringh")));
    EXPECT_EQ(run->caption(ProgramList::Special), QStringLiteral("<StopPreview>"));
    EXPECT_EQ(run->caption(ProgramList::Normal), QStringLiteral("<StartPreview>"));
}
