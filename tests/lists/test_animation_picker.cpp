/*
 * Checks how ticks in AnimationPicker become animation rows of a program list and how existing
 * rows become ticks again. A test calls catalogue(), which fills the animation tables and installs
 * the callbacks, then open(), which ticks the animations already in the list. It then changes
 * ticks or the selected entry, and ok() writes the result to the rows and to the items in data.
 * The picker and the tests share data and lists from the fixture. Entries are addressed by an
 * index from 0, while an item's name holds that index plus one, so entry 2 is Ani3.
 */
#include "ListsFixture.h"
#include "core/AnimationPicker.h"
#include "support/EnumPrinting.h"

namespace {

// A picker over the fixture's lists with a catalogue of `count` animations numbered 1..count
// (plus 144 last when asked), of which 1..5 may play in random order.
class PickerTest : public ListsFixture
{
protected:
    // Rebuilds both tables from empty, so a test may call it again in a loop without doubling the
    // entries. It leaves the recorded messages and questions alone, so a test that counts them per
    // case has to clear them itself.
    void catalogue(int count, bool with144 = false)
    {
        data.AnimationNumbers.clear();
        data.AnimationNames.clear();
        for (int n = 1; n <= count; ++n) {
            data.AnimationNumbers.append(quint8(n));
            data.AnimationNames.append(QStringLiteral("Ani%1").arg(n));
        }
        if (with144) {
            data.AnimationNumbers.append(144);
            data.AnimationNames.append(QStringLiteral("Guide"));
        }
        data.RandomAnimations = QStringLiteral("1,2,3,4,5");
        // The number 15 stands in the template twice, so a test with another limit shows that both
        // places are replaced.
        picker.limitMessageTemplate = QStringLiteral("At most 15 animations, 15!");
        picker.showMessage = [this](const QString& text) { messages.append(text); };
        // Reads answerYes when the question is asked, so a test can change the answer between two
        // ticks.
        picker.askYesNo = [this](const QString& text, const QString&) {
            questions.append(text);
            return answerYes;
        };
        picker.randomText = QStringLiteral("random?");
    }

    // The name part starts with the colon, which mid(1) cuts off: "31:Ani1" gives ":Ani1" and then
    // "Ani1".
    QStringList rowNames(ProgramList list) const
    {
        QStringList out;
        for (const QString& c : captions(list))
            out.append(RowCaption::namePart(c).mid(1));
        return out;
    }

    // Members are initialised in the order of declaration, and the picker is built from settings
    // and animationData. Both must therefore stay above it.
    AnimationPickerData animationData;
    Settings settings { folder.folder() };
    AnimationPicker picker { data, lists, settings, animationData };
};

TEST_F(PickerTest, TicksBeyondTheLimitAreTakenBackWithTheMessage)
{
    struct Case {
        ProgramList list;
        int limit;
        QString message;
    };
    // In the Special case both numbers of the template have to turn from 15 into 2.
    const Case cases[] = { { ProgramList::Normal, 15, QStringLiteral("At most 15 animations, 15!") },
        { ProgramList::Special, 2, QStringLiteral("At most 2 animations, 2!") } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.list));
        catalogue(20);
        lists.setActiveList(c.list);
        // The first case leaves its limit message behind, which would break the isEmpty() check of
        // the second.
        messages.clear();
        // The same picker serves both cases, so opening it for the special list must not bring
        // along the fifteen ticks of the normal list.
        picker.open();
        for (int i = 0; i < c.limit; ++i)
            EXPECT_TRUE(picker.setChecked(i, true));
        EXPECT_TRUE(messages.isEmpty());
        // Indexes start at 0, so the entry at index 15 is the sixteenth tick, the first one over
        // the limit.
        const int next = c.limit;
        EXPECT_FALSE(picker.setChecked(next, true));
        EXPECT_FALSE(picker.isChecked(next));
        EXPECT_EQ(picker.GetCheckedCount(), c.limit);
        EXPECT_EQ(messages, QStringList { c.message });
        EXPECT_TRUE(picker.limitReached());
    }
}

TEST_F(PickerTest, OkReplacesAnimationRowsInCatalogueOrderWithinTheFreeCapacity)
{
    catalogue(20);
    // 40 rows: animations 18, 3, 7 ... interleaved with dates, 10 animations in all.
    const int animationsInList[] = { 17, 2, 6, 0, 9, 12, 4, 15, 1, 8 };
    // Rows 1, 5, 9 and so on up to 37 become animations, which uses up all ten indexes and leaves
    // 30 dates. The second animation has index 2 and lands on row 5, which is why
    // data.normal[5].name is 3 below.
    int a = 0;
    for (int row = 0; row < 40; ++row) {
        if (row % 4 == 1 && a < 10)
            add(ProgramList::Normal, ItemKind::Animation, animationsInList[a++]);
        else
            add(ProgramList::Normal, ItemKind::Date);
    }
    ASSERT_EQ(captions(ProgramList::Normal).size(), 40);
    ASSERT_EQ(a, 10);
    // Animation 3 plays static, slow, with a long pause: kept through the picker.
    ASSERT_EQ(data.normal[5].name, 3);
    data.normal[5].Check_BB = 1;
    data.normal[5].inspeed = 7;
    data.normal[5].stoptime = 9;

    picker.open();
    EXPECT_EQ(picker.GetCheckedCount(), 10);
    EXPECT_EQ(animationData.total, 10);
    // Ticking an entry that is already ticked does not raise the count. Indexes 3, 5, 7, 10 and 11
    // are the new ones, so the ticks end up as 0 to 12, 15 and 17.
    for (int i = 0; i < 20 && picker.GetCheckedCount() < 15; ++i)
        picker.setChecked(i, true);
    ASSERT_EQ(picker.GetCheckedCount(), 15);
    picker.ok();

    const QStringList names = rowNames(ProgramList::Normal);
    // The 30 dates leave 14 of the 44 places, one fewer than the 15 ticks.
    ASSERT_EQ(names.size(), 44);
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(data.normal[row].name, ContentCode::Date) << row; // the dates first
    QStringList expected;
    QVector<int> ticked;
    for (int i = 0; i < 20; ++i)
        if (picker.isChecked(i))
            ticked.append(i);
    // Takes the first 14 ticks by ascending index, giving Ani1 to Ani13 and Ani16. The order in
    // which the animations stood in the list before plays no part.
    for (int j = 0; j < 14; ++j)
        expected.append(QStringLiteral("Ani%1").arg(ticked[j] + 1));
    EXPECT_EQ(names.mid(30), expected);
    for (int j = 0; j < 14; ++j)
        EXPECT_EQ(data.normal[30 + j].name, ticked[j] + 1);
    EXPECT_EQ(captions(ProgramList::Normal).last(), QStringLiteral("44:") + expected.last());
    EXPECT_EQ(captions(ProgramList::Normal), workingCaptions(ProgramList::Normal));
    // The fifteenth tick (animation 18) found no room; animation 3 kept its static flag, speed and pause.
    EXPECT_FALSE(expected.contains(QStringLiteral("Ani18")));
    // Animation 3 is the third tick, so it moves from row 5 to row 30 + 2.
    EXPECT_EQ(data.normal[32].name, 3);
    EXPECT_EQ(data.normal[32].Check_BB, 1);
    EXPECT_EQ(data.normal[32].inspeed, 7);
    EXPECT_EQ(data.normal[32].stoptime, 9);
    EXPECT_FALSE(lists.okEnabled());
    EXPECT_TRUE(lists.areaEnabled());
}

TEST_F(PickerTest, OkWithNothingTickedDeletesEveryAnimationRow)
{
    catalogue(6);
    add(ProgramList::Normal, ItemKind::Animation, 2);
    add(ProgramList::Normal, ItemKind::Date);
    add(ProgramList::Normal, ItemKind::Animation, 0);
    picker.open();
    // The rows hold indexes 2 and 0, and open() has ticked both, so these two calls leave nothing
    // ticked.
    picker.setChecked(0, false);
    picker.setChecked(2, false);
    EXPECT_EQ(data.RandomPlayAnswer, 0);
    picker.ok();
    // The date was row 2 and must be numbered 1 once the rows around it are gone.
    EXPECT_EQ(captions(ProgramList::Normal), QStringList { QStringLiteral("1:") + lists.kindName(ItemKind::Date) });
}

TEST_F(PickerTest, RandomPlayQuestionComesOnceAndNeverForTheSpecialList)
{
    catalogue(10);
    lists.setActiveList(ProgramList::Normal);
    picker.open();
    picker.setChecked(7, true); // not random-capable: no question
    EXPECT_TRUE(questions.isEmpty());
    picker.setChecked(0, true);
    picker.setChecked(1, true);
    // Two random-capable ticks give one question, because the first answer is stored: 1 for yes, 2
    // for no, and 0 while there is none.
    EXPECT_EQ(questions, QStringList { QStringLiteral("random?") });
    EXPECT_EQ(data.RandomPlayAnswer, 1);
    // No random-capable animation left: the answer is reset and the next tick asks again.
    picker.setChecked(0, false);
    picker.setChecked(1, false);
    EXPECT_EQ(data.RandomPlayAnswer, 0);
    answerYes = false;
    picker.setChecked(2, true);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(data.RandomPlayAnswer, 2);

    questions.clear();
    // Set back to 0 so that a stored answer cannot be the reason why the special list asks
    // nothing.
    data.RandomPlayAnswer = 0;
    lists.setActiveList(ProgramList::Special);
    picker.open();
    picker.setChecked(0, true);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(data.RandomPlayAnswer, 0);
}

TEST_F(PickerTest, RandomSplitComparesNumbersNotText)
{
    catalogue(12);
    picker.open();
    // 10, 11 and 12 contain the digit 1 but are not in "1,2,3,4,5".
    EXPECT_EQ(picker.classicEntries(), (QVector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(picker.specificEntries(), (QVector<int> { 5, 6, 7, 8, 9, 10, 11 }));
}

TEST_F(PickerTest, GuidedStartTicksAnimation144AndIsClearedWhenItIsUnticked)
{
    // Four numbered animations come first, so 144 sits at index 4.
    catalogue(4, true);
    data.GuidedStart = true;
    // The list has no rows yet, so the tick on 144 can come only from GuidedStart.
    picker.open();
    EXPECT_TRUE(picker.isChecked(4));
    EXPECT_EQ(picker.entry(4).inspeed, 1); // 144 plays at speed code 1
    picker.ok();
    EXPECT_TRUE(data.GuidedStart);
    EXPECT_EQ(rowNames(ProgramList::Normal), QStringList { QStringLiteral("Guide") });

    picker.open();
    picker.setChecked(4, false);
    picker.ok();
    EXPECT_FALSE(data.GuidedStart);
    EXPECT_TRUE(captions(ProgramList::Normal).isEmpty());
}

TEST_F(PickerTest, EditingTheSelectedEntryAndItsPreview)
{
    catalogue(3);
    picker.open();
    // The setters below take no index and work on the selected entry, so the selection has to come
    // first.
    picker.SelectList(1);
    picker.setSpeedPosition(5);
    picker.setStopPosition(1);
    picker.setStatic(true);
    // The slider position and the stored code are different scales: position 5 is stored as speed
    // code 1.
    EXPECT_EQ(picker.entry(1).inspeed, 1);
    EXPECT_EQ(picker.entry(1).stoptime, 1);
    EXPECT_EQ(picker.speedPosition(), 5);
    EXPECT_TRUE(picker.isStatic());
    // The file is named after the entry's number, so index 1 gives 2.gif, and the static flag
    // shows in the folder name.
    EXPECT_TRUE(picker.previewPath().endsWith(QStringLiteral("/video/Ani_Static/2.gif")))
        << picker.previewPath().toStdString();
    // A lower code gives a higher percentage, from 305 for code 1 down to 70 for code 7.
    const std::pair<int, int> speeds[] = { { 1, 305 }, { 2, 203 }, { 3, 153 }, { 5, 101 }, { 7, 70 } };
    for (const auto& [code, percent] : speeds)
        EXPECT_EQ(AnimationPicker::GetGifSpeed(code), percent);
}

} // namespace
