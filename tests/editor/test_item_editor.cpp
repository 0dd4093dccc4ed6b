// The item editor without widgets and without a layout: loading every kind of row and the
// effect, speed, pause, size, "Static", cross-option and inverse controls.
#include "EditorFixture.h"

using EC = EditorControl;

// Which controls stand where is the layout's (tests/editor_layout); the item editor decides
// the kind button's highlight and whether the cross or the animation picture shows.
TEST_F(EditorFixture, EachKindLightsOnlyItsKindButtonAndShowsTheCrossOrItsPicture)
{
    const struct {
        ItemKind kind;
        int green;
    } table[] = { { ItemKind::Animation, 1 }, { ItemKind::Time, 2 }, { ItemKind::Date, 3 },
        { ItemKind::Temperature, 4 }, { ItemKind::Text, 5 }, { ItemKind::TwoLineText, 6 } };
    for (const auto& row : table) {
        // The rows pile up in one list, so each click also has to take the highlight away from the
        // kind loaded before it.
        const int r = add(ProgramList::Normal, row.kind, 2);
        click(ProgramList::Normal, r);
        SCOPED_TRACE(int(row.kind));
        const EditorView& v = editor.view();
        EXPECT_EQ(v.highlightedKind, row.green);
        EXPECT_EQ(v[EC::SimulatedCross].visible, row.kind != ItemKind::Animation);
        EXPECT_EQ(v[EC::AnimationPicture].visible, row.kind == ItemKind::Animation);
    }
}

// Loading writes to the item here: the sample reading replaces the stored text, and the view shows
// the same string. The time row is clicked first, so the temperature row is loaded on coming from
// another kind.
TEST_F(EditorFixture, TemperatureRowStoresItsShownTextAndStartsItsPreview)
{
    const int time = add(ProgramList::Normal, ItemKind::Time);
    const int r = add(ProgramList::Normal, ItemKind::Temperature);
    // A row read from a table: its text is the kind's name until a load shows it.
    item(ProgramList::Normal, r).text = QStringLiteral("Temperature");
    item(ProgramList::Normal, r).inmode = 3;
    click(ProgramList::Normal, time);
    click(ProgramList::Normal, r);
    EXPECT_EQ(item(ProgramList::Normal, r).text, QStringLiteral("25\u00B0C "));
    EXPECT_EQ(editor.view().fixedText, QStringLiteral("25\u00B0C "));
    // The numbers are the effect code, the size code in hex, the speed code and the pause code.
    // Speed 3 and pause 5 both stand at track position 3, which the speed and pause checks below
    // expect.
    EXPECT_EQ(preview.of(QStringLiteral("temperature")).last(), QStringLiteral("temperature 3 30 3 5"));
    EXPECT_EQ(editor.view().listedEffects.size(), 18);
    // inmode holds a code and the list an index one lower: code 3 is index 2.
    EXPECT_EQ(editor.view().listedEffectIndex, 2);
    EXPECT_EQ(editor.view().effectIndex, 2);
    EXPECT_EQ(editor.view().speed, 3);
    EXPECT_EQ(editor.view().pause, 3);
    EXPECT_TRUE(control(EC::SpeedTrack).enabled);
    EXPECT_TRUE(control(EC::EffectList).enabled);
}

TEST_F(EditorFixture, TwoLineRowEnablesSpeedTrackAndLeavesEffectListAtStatic)
{
    const int r = add(ProgramList::Normal, ItemKind::TwoLineText);
    // The CR LF pair separates the two lines; firstLine and secondLine below each get one side of
    // it, without the break.
    item(ProgramList::Normal, r).text = QStringLiteral("ABCD\r\nEF");
    item(ProgramList::Normal, r).inspeed = 2;
    click(ProgramList::Normal, r);
    const EditorView& v = editor.view();
    // The load unchecks "Static" and checks it again: its handler leaves these.
    EXPECT_TRUE(control(EC::SpeedTrack).enabled);
    EXPECT_FALSE(control(EC::EffectChoice).enabled);
    EXPECT_EQ(v.effectIndex, 0);
    EXPECT_TRUE(v.staticChecked);
    EXPECT_FALSE(control(EC::StaticBox).enabled);
    EXPECT_TRUE(control(EC::EffectList).enabled);
    EXPECT_EQ(v.listedEffects.size(), 2);
    // Speed code 2 is position 4 in the row 7, 5, 3, 2, 1.
    EXPECT_EQ(v.speed, 4);
    EXPECT_EQ(v.textFontName, QStringLiteral("Fixedsys"));
    EXPECT_EQ(v.textFontSize, 14);
    EXPECT_EQ(control(EC::TextMemo).width, 120);
    EXPECT_EQ(control(EC::TextMemo).height, 54);
    EXPECT_TRUE(v.textCentred);
    EXPECT_EQ(v.firstLine, QStringLiteral("ABCD"));
    EXPECT_EQ(v.secondLine, QStringLiteral("EF"));
    // The box is ticked in the view, yet the item's own static flag stays 0. Ticking during a load
    // must not be stored as if the user had chosen it.
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 0);
    EXPECT_TRUE(preview.of(QStringLiteral("picture 1 ")).last().endsWith(QStringLiteral("_ZN0.bmp")));
}

// Size code 0x40 is the large size. It takes away the choice of effect and pause for both kinds,
// and the pause caption turns grey along with its track.
TEST_F(EditorFixture, LargeTimeAndTemperatureDisableEffectListAndPauseTrack)
{
    for (ItemKind kind : { ItemKind::Time, ItemKind::Temperature }) {
        SCOPED_TRACE(int(kind));
        const int r = add(ProgramList::Normal, kind);
        // The code is written straight into the item, so the disabled controls come from the load
        // and not from the size button's handler.
        item(ProgramList::Normal, r).showlab_1 = 0x40;
        click(ProgramList::Normal, r);
        EXPECT_FALSE(control(EC::EffectList).enabled);
        EXPECT_FALSE(control(EC::PauseTrack).enabled);
        EXPECT_FALSE(control(EC::EffectChoice).enabled);
        EXPECT_TRUE(control(EC::SpeedTrack).enabled); // the large size scrolls at its speed
        EXPECT_EQ(control(EC::TextPauseCaption).colour, CaptionColour::Grey);
        EXPECT_EQ(control(EC::LargeSize).colour, CaptionColour::Green);
        EXPECT_EQ(control(EC::MediumSize).colour, CaptionColour::Black);
    }
}

// The animation index is not the number in the file name: index 2 plays 7.gif here, and the tests
// below show index 0 playing 3.gif and index 3 playing 9.gif. The last number of the recorded call
// is the raw speed code 5, while the view shows its track position, 2.
TEST_F(EditorFixture, AnimationRowPlaysItsPreviewAndSelectsItsEntry)
{
    const int r = add(ProgramList::Normal, ItemKind::Animation, 2);
    item(ProgramList::Normal, r).inspeed = 5;
    click(ProgramList::Normal, r);
    const EditorView& v = editor.view();
    EXPECT_EQ(v.animationIndex, 2);
    EXPECT_EQ(v.fixedText, QStringLiteral("Cross"));
    EXPECT_FALSE(control(EC::CrossOptionBox).enabled);
    EXPECT_FALSE(control(EC::EffectChoice).enabled);
    EXPECT_FALSE(control(EC::EffectList).enabled);
    EXPECT_EQ(v.speed, 2);
    EXPECT_EQ(preview.of(QStringLiteral("gif")).last(), QStringLiteral("gif ") + folder.path() + "video/7.gif 5");
    // A preview that was found must leave the error list empty; the next test covers a missing
    // one.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(EditorFixture, MissingAnimationPreviewReachesTheErrorBox)
{
    const int r = add(ProgramList::Normal, ItemKind::Animation, 0);
    // The path is marked missing before the click, so the load fails on the moving picture. The
    // failure must give one message that names the file.
    preview.missing.insert(folder.path() + "video/3.gif");
    click(ProgramList::Normal, r);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("video/3.gif")));
    // The "Static" box asks for the other picture, which is there.
    editor.setStatic(true);
    EXPECT_EQ(
        preview.of(QStringLiteral("gif")).last(), QStringLiteral("gif ") + folder.path() + "video/Ani_Static/3.gif 3");
}

// Speed and pause exclude each other for a date: a scrolling date has a speed but no pause, a
// standing one a pause but no speed. The first number of the recorded date call is the static
// state, followed by the size code and the speed code.
TEST_F(EditorFixture, DateRowScrollsOrStandsStillAndStaticMakesLargeDatesMedium)
{
    const int r = add(ProgramList::Normal, ItemKind::Date);
    click(ProgramList::Normal, r);
    EXPECT_EQ(preview.of(QStringLiteral("date")).last(), QStringLiteral("date 0 30 3"));
    EXPECT_FALSE(control(EC::PauseTrack).enabled);
    EXPECT_TRUE(control(EC::SpeedTrack).enabled);

    // Large is chosen first so that the switch to static has a size to reduce.
    editor.chooseLargeSize();
    EXPECT_EQ(item(ProgramList::Normal, r).showlab_1, 0x40);
    editor.setStatic(true);
    // Static stores effect code 1 for both entry and exit and raises Check_BB, so three fields
    // have to agree.
    EXPECT_EQ(item(ProgramList::Normal, r).inmode, 1);
    EXPECT_EQ(item(ProgramList::Normal, r).outmode, 1);
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 1);
    // The size lives in three places that must move together: the code 0x30, the high nibble 3 of
    // showlab, and font size 12. The shift drops the low bits of showlab, which hold other
    // options.
    EXPECT_EQ(item(ProgramList::Normal, r).showlab_1, 0x30);
    EXPECT_EQ(item(ProgramList::Normal, r).showlab >> 4, 3);
    EXPECT_EQ(item(ProgramList::Normal, r).fontsize, 12);
    EXPECT_EQ(preview.of(QStringLiteral("date")).last(), QStringLiteral("date 1 30 3"));
    EXPECT_FALSE(control(EC::SpeedTrack).enabled);
    EXPECT_TRUE(control(EC::PauseTrack).enabled);
    // Choice 0 is the yes entry, so it has to follow the ticked box.
    EXPECT_EQ(editor.view().staticChoice, 0);

    editor.chooseStatic(1); // NO
    EXPECT_FALSE(editor.view().staticChecked);
    // Leaving static stores effect code 3 and clears the flag. The size reduced by static is not
    // brought back: the next date call still carries 30, not 40.
    EXPECT_EQ(item(ProgramList::Normal, r).inmode, 3);
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 0);
    EXPECT_EQ(preview.of(QStringLiteral("date")).last(), QStringLiteral("date 0 30 3"));
}

TEST_F(EditorFixture, WindowsTextRowShowsItsStyleAndScrollsItsBitmap)
{
    const int r = add(ProgramList::Normal, ItemKind::Text);
    ProgramItem& it = item(ProgramList::Normal, r);
    // These fields are set on the item before the click, so the checks below see how a load
    // carries stored style into the view.
    it.fontbold = 1;
    it.fontitalic = 1;
    it.fontsize = 17;
    it.showlab_1 = 0xA0;
    it.inmode = 4;
    click(ProgramList::Normal, r);
    const EditorView& v = editor.view();
    EXPECT_EQ(v.textSizeIndex, 3);
    // The item stores font size 17 for code 0xA0, but the memo shows it at 16. The size index, 3,
    // still identifies the entry.
    EXPECT_EQ(v.textFontSize, 16);
    EXPECT_TRUE(v.textBold);
    EXPECT_TRUE(v.textItalic);
    EXPECT_FALSE(v.textUnderline);
    EXPECT_EQ(editor.fontStyle().bold, 1);
    EXPECT_TRUE(control(EC::TextSize).visible);
    EXPECT_FALSE(control(EC::SmallSize).visible);
    // Effect code 4 is list index 3. The check of inmode below makes sure that selecting the entry
    // during the load did not write another code back.
    EXPECT_EQ(v.listedEffectIndex, 3);
    EXPECT_EQ(v.scratchWidth, 60);
    EXPECT_EQ(item(ProgramList::Normal, r).inmode, 4);
    const QString bitmap = ItemEditor::previewBitmap(it);
    EXPECT_EQ(preview.of(QStringLiteral("scroll")).last(), QStringLiteral("scroll ") + bitmap + " 1 3");
    EXPECT_FALSE(v.staticChecked);
    EXPECT_FALSE(control(EC::StaticBox).enabled);

    // The static and blinking effects swap the speed track for the pause track.
    editor.pickListedEffect(1);
    // Index 1 stores code 2. The tracks change visibility here, not just their enabled state,
    // because for this kind the layout puts both in the same place.
    EXPECT_EQ(item(ProgramList::Normal, r).inmode, 2);
    EXPECT_FALSE(control(EC::SpeedTrack).visible);
    EXPECT_TRUE(control(EC::PauseTrack).visible);
    // A standing effect goes to the picture preview instead of the scroll preview: effect 2, size
    // a0, speed 3, pause 5, then the bitmap.
    EXPECT_EQ(preview.of(QStringLiteral("picture")).last(), QStringLiteral("picture 2 a0 3 5 ") + bitmap);
}

// A text bitmap that cannot be loaded is handled unlike a missing animation: no message is raised,
// and the view keeps what the previous load left in it.
TEST_F(EditorFixture, MissingTextBitmapEndsTheLoadSilently)
{
    const int r = add(ProgramList::Normal, ItemKind::Text);
    // The first click succeeds and leaves a known state; the scratch width taken after it is the
    // value the failed load must not change.
    click(ProgramList::Normal, r);
    const int widthBefore = editor.view().scratchWidth;
    preview.missing.insert(item(ProgramList::Normal, r).dirtext);
    item(ProgramList::Normal, r).text = QStringLiteral("New text");
    click(ProgramList::Normal, r);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(editor.view().scratchWidth, widthBefore);
    // The load stopped before the text reached Memo2, but lst2's enabled state follows.
    EXPECT_NE(editor.view().text, QStringLiteral("New text"));
    // The two controls are compared with each other, not with a fixed value, since what matters is
    // that they agree after a load that ended early.
    EXPECT_EQ(control(EC::EffectList).enabled, control(EC::EffectChoice).enabled);
}

TEST_F(EditorFixture, EffectEntries17And18BothStoreCode18)
{
    const int r = add(ProgramList::Normal, ItemKind::Time);
    click(ProgramList::Normal, r);
    for (int index : { 16, 17 }) {
        editor.pickListedEffect(index);
        EXPECT_EQ(item(ProgramList::Normal, r).inmode, 18) << index;
        // One pick sets entry and exit effect alike.
        EXPECT_EQ(item(ProgramList::Normal, r).outmode, 18) << index;
    }
    // Index 17 was picked last, but the item holds just the code, and 18 leads back to entry 17.
    // After the reload the list therefore stands one line above the pick.
    click(ProgramList::Normal, r);
    EXPECT_EQ(editor.view().listedEffectIndex, 16); // entry 17
    EXPECT_EQ(preview.of(QStringLiteral("clock")).last(), QStringLiteral("clock 18 30 3 5"));
    // The static effect greys the speed track, any other effect enables it.
    editor.pickListedEffect(0);
    EXPECT_FALSE(control(EC::SpeedTrack).enabled);
    editor.pickListedEffect(5);
    EXPECT_TRUE(control(EC::SpeedTrack).enabled);
}

TEST_F(EditorFixture, TracksStoreTheirCodesAndRestartThePreview)
{
    const int r = add(ProgramList::Normal, ItemKind::Time);
    item(ProgramList::Normal, r).inmode = 3;
    click(ProgramList::Normal, r);
    const int speeds[] = { 7, 5, 3, 2, 1 };
    const int pauses[] = { 1, 3, 5, 7, 9 };
    // A new row starts at position 3 on both tracks (codes 3 and 5). Going through 1, 2, 4, 5 and
    // then back to 3 makes every step a real change.
    for (int position : { 1, 2, 4, 5, 3 }) {
        editor.setSpeed(position);
        editor.setPause(position);
        EXPECT_EQ(item(ProgramList::Normal, r).inspeed, speeds[position - 1]);
        EXPECT_EQ(item(ProgramList::Normal, r).stoptime, pauses[position - 1]);
        // The last call must already carry both new codes. For position 4 that is "clock 3 30 2
        // 7".
        EXPECT_EQ(preview.of(QStringLiteral("clock")).last(),
            QStringLiteral("clock 3 30 %1 %2").arg(speeds[position - 1]).arg(pauses[position - 1]));
    }
}

TEST_F(EditorFixture, StaticOnMovingAnimationSwitchesPictureAndSpeedTrack)
{
    const int r = add(ProgramList::Normal, ItemKind::Animation, 3);
    click(ProgramList::Normal, r);
    editor.setStatic(true);
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 1);
    // A standing picture has no use for a speed, so the track is greyed while the box is ticked
    // and comes back when it is cleared.
    EXPECT_FALSE(control(EC::SpeedTrack).enabled);
    EXPECT_EQ(
        preview.of(QStringLiteral("gif")).last(), QStringLiteral("gif ") + folder.path() + "video/Ani_Static/9.gif 3");
    editor.setStatic(false);
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 0);
    EXPECT_TRUE(control(EC::SpeedTrack).enabled);
    EXPECT_EQ(preview.of(QStringLiteral("gif")).last(), QStringLiteral("gif ") + folder.path() + "video/9.gif 3");
    // Loading a static animation checks the box again.
    item(ProgramList::Normal, r).Check_BB = 1;
    // The flag was written directly to the item, bypassing setStatic, so it reaches the box
    // through this load alone.
    click(ProgramList::Normal, r);
    EXPECT_TRUE(editor.view().staticChecked);
    EXPECT_EQ(editor.view().staticChoice, 0);
    // Applying the box's present state again keeps it: the static picture plays again.
    const int gifs = int(preview.of(QStringLiteral("gif")).size());
    editor.applyStatic();
    EXPECT_TRUE(editor.view().staticChecked);
    EXPECT_EQ(item(ProgramList::Normal, r).Check_BB, 1);
    ASSERT_EQ(preview.of(QStringLiteral("gif")).size(), gifs + 1);
    EXPECT_EQ(
        preview.of(QStringLiteral("gif")).last(), QStringLiteral("gif ") + folder.path() + "video/Ani_Static/9.gif 3");
}

// A size button writes the code, the nibble and the font size, then reloads the row, which
// restarts its preview. With Check_BB set, the values and the highlight still change but the
// reload is left out.
TEST_F(EditorFixture, SizeButtonsStoreSizeMoveHighlightAndReloadUnlessStatic)
{
    const int r = add(ProgramList::Normal, ItemKind::Time);
    click(ProgramList::Normal, r);
    editor.chooseLargeSize();
    EXPECT_EQ(item(ProgramList::Normal, r).showlab_1, 0x40);
    EXPECT_EQ(item(ProgramList::Normal, r).showlab >> 4, 4);
    EXPECT_EQ(item(ProgramList::Normal, r).fontsize, 16);
    EXPECT_EQ(editor.view().fixedTextFontSize, 16);
    EXPECT_EQ(control(EC::LargeSize).colour, CaptionColour::Green);
    // The 40 in the call shows that the reload came after the new size was stored.
    EXPECT_EQ(preview.of(QStringLiteral("clock")).last(), QStringLiteral("clock 1 40 3 5"));

    item(ProgramList::Normal, r).Check_BB = 1;
    // Clearing the record leaves nothing from the large-size step, so any clock call found below
    // would come from the small-size button.
    preview.calls.clear();
    editor.chooseSmallSize();
    EXPECT_EQ(item(ProgramList::Normal, r).showlab_1, 0x20);
    EXPECT_EQ(control(EC::SmallSize).colour, CaptionColour::Green);
    EXPECT_EQ(control(EC::LargeSize).colour, CaptionColour::Black);
    EXPECT_TRUE(preview.of(QStringLiteral("clock")).isEmpty()); // no reload
}

// Both options share a byte with other data. The cross option is bit 0 of showlab, whose high
// nibble is the size: 0x40 becomes 0x41. Inverse is bit 0x10 of fontbold, next to the bold flag: 1
// becomes 0x11. Setting or clearing an option must leave the neighbouring bits alone.
TEST_F(EditorFixture, CrossOptionAndInverseWriteTheirBitsOnly)
{
    const int r = add(ProgramList::Normal, ItemKind::Text);
    item(ProgramList::Normal, r).fontbold = 1;
    item(ProgramList::Normal, r).showlab = 0x40;
    click(ProgramList::Normal, r);
    // Choice 0 means yes and 1 means no, in this list and in the inverse list, so choosing 0 acts
    // like ticking the box.
    editor.chooseCrossOption(0);
    EXPECT_EQ(item(ProgramList::Normal, r).showlab, 0x41);
    EXPECT_EQ(editor.view().crossOptionChoice, 0);
    EXPECT_EQ(preview.of(QStringLiteral("mask")).last(), QStringLiteral("mask 1"));
    editor.setCrossOption(false);
    EXPECT_EQ(item(ProgramList::Normal, r).showlab, 0x40);

    editor.chooseInverse(0);
    EXPECT_EQ(item(ProgramList::Normal, r).fontbold, 0x11);
    // The inverse state is also held in the shared program data, which must follow the item's bit
    // in both directions.
    EXPECT_EQ(data.InverseDisplay, 1);
    editor.setInverse(false);
    EXPECT_EQ(item(ProgramList::Normal, r).fontbold, 1);
    EXPECT_EQ(data.InverseDisplay, 0);
    EXPECT_EQ(editor.view().inverseChoice, 1);
}

TEST_F(EditorFixture, TextSizeAndStyleButtonsRenderAgain)
{
    int renders = 0;
    links.render = [&] { ++renders; };
    const int r = add(ProgramList::Normal, ItemKind::Text);
    click(ProgramList::Normal, r);
    // Adding and loading the row may render as well, so counting starts after them.
    renders = 0;
    editor.chooseTextSize(2);
    EXPECT_EQ(item(ProgramList::Normal, r).fontsize, 16);
    EXPECT_EQ(item(ProgramList::Normal, r).showlab_1, 0x90);
    editor.toggleBold();
    editor.toggleUnderline();
    EXPECT_TRUE(editor.view().textBold);
    EXPECT_TRUE(editor.view().textUnderline);
    editor.toggleBold();
    EXPECT_FALSE(editor.view().textBold);
    // One render for the size and one for each of the three toggles. Switching bold off again must
    // render too, or the picture would keep the old style.
    EXPECT_EQ(renders, 4);
}

TEST_F(EditorFixture, KindButtonsPrepareTheirPageAndExampleText)
{
    // An add makes its row in the active list, so one has to be set first; without it, as the next
    // test shows, the page opens but no row is made.
    lists.setActiveList(ProgramList::Normal);
    editor.addTime();
    const int r = data.CurrentItem;
    EXPECT_EQ(item(ProgramList::Normal, r).text, QStringLiteral("12:30"));
    EXPECT_EQ(item(ProgramList::Normal, r).fontbold & 0x10, 0x10); // "Inverser" ticked
    EXPECT_EQ(editor.view().highlightedKind, 2);
    EXPECT_EQ(editor.view().listedEffects.size(), 18);
    EXPECT_TRUE(lists.okEnabled());

    // The time row was not committed, so this add takes its place instead of following it, and the
    // list still has one row.
    editor.addText();
    EXPECT_EQ(editor.view().highlightedKind, 5);
    EXPECT_EQ(editor.view().listedEffects.size(), 4);
    EXPECT_EQ(editor.view().listedEffectIndex, 2);
    EXPECT_EQ(lists.rows(ProgramList::Normal).working.size(), 1); // the time row was replaced
    // The new text has nothing to show yet, so the last preview call empties the picture of the
    // kind before.
    EXPECT_EQ(preview.calls.last(), QStringLiteral("clear"));

    editor.addAnimation();
    EXPECT_EQ(editor.view().page, EditorPage::Animation);
    EXPECT_EQ(editor.view().animationNames.size(), 5);
    EXPECT_EQ(editor.view().highlightedKind, 1);
}

TEST_F(EditorFixture, TextButtonWithoutAnActiveListStillShowsTheTextPage)
{
    // Inverse is switched on first; otherwise the check that the text button clears it would pass
    // without the button doing anything.
    editor.setInverse(true);
    editor.addText();
    // The current kind is set even without a row, so the page and the shared data agree on what is
    // being edited.
    EXPECT_EQ(data.CurrentKind, TLedProgram::mbtext);
    EXPECT_EQ(editor.view().page, EditorPage::Text);
    EXPECT_FALSE(editor.view().inverse);
    EXPECT_EQ(editor.view().listedEffects.size(), 4);
    EXPECT_EQ(editor.view().listedEffectIndex, 2);
    EXPECT_EQ(editor.view().highlightedKind, 5);
    EXPECT_EQ(preview.calls.last(), QStringLiteral("clear"));
    // No row is made in either list.
    EXPECT_TRUE(lists.rows(ProgramList::Normal).working.isEmpty());
    EXPECT_TRUE(lists.rows(ProgramList::Special).working.isEmpty());
    // Without a row no picture number may be used up either; the counter keeps its -1.
    EXPECT_EQ(data.PictureCounter, -1);
}

TEST_F(EditorFixture, AnAddClosesTheScratchFormAndLoadsTheTextPlaceholderIntoIt)
{
    for (const ItemKind kind : { ItemKind::Text, ItemKind::TwoLineText }) {
        // The record is emptied for each kind, so positions 0 and 1 below belong to this add and
        // not to the one before.
        preview.calls.clear();
        lists.setActiveList(ProgramList::Normal);
        lists.addKind(kind);
        const QString placeholder = item(ProgramList::Normal, data.CurrentItem).dirtext;
        const QStringList scratch = preview.of(QStringLiteral("scratch"));
        // ASSERT and not EXPECT: the test must stop here when there are fewer than two calls,
        // because at(0) and at(1) would otherwise read past the end. Further scratch calls are
        // allowed.
        ASSERT_GE(scratch.size(), 2) << int(kind);
        // Closed first, then the black placeholder written for the row goes into it.
        EXPECT_EQ(scratch.at(0), QStringLiteral("scratch closed"));
        EXPECT_EQ(scratch.at(1), QStringLiteral("scratch ") + placeholder);
        EXPECT_FALSE(editor.view()[EditorControl::AddHiddenPanel].visible);
    }
    // Other kinds make no picture.
    preview.calls.clear();
    lists.addKind(ItemKind::Date);
    // The scratch form may still be closed for a date, so the filter looks for bitmap names and
    // ignores "scratch closed".
    EXPECT_EQ(preview.of(QStringLiteral("scratch ")).filter(QStringLiteral(".bmp")), QStringList());
}

TEST_F(EditorFixture, CommitReloadsTheListBrightness)
{
    QList<int> reloaded;
    // The recorder is installed before the add, so the expected single entry also shows that
    // adding a row does not reload the brightness by itself. The number 1 is the value of
    // ProgramList::Special.
    links.brightness = [&](ProgramList list) { reloaded << static_cast<int>(list); };
    lists.setActiveList(ProgramList::Special);
    editor.addTemperature();
    editor.commit();
    EXPECT_EQ(reloaded, QList<int> { 1 });
}
