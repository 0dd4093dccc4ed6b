/*
 * Supplies the setup shared by tests of ItemEditor: a preview that writes down the calls it
 * receives as text, and a fixture that joins the editor to its own lists, settings, clock and
 * temporary folder. A test adds rows with add, picks one with click, then looks at the recorded
 * calls, the control states or the item itself. The editor works on the fixture's own members, so
 * a change made through one helper is visible through the others.
 */
#pragma once
#include "core/Clock.h"
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/editor/EditorPreview.h"
#include "core/editor/ItemEditor.h"
#include "support/EditorFakes.h"
#include "support/EnumPrinting.h"
#include "support/TempProgramFolder.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// Records what the editor asks of the preview; files named in `missing` cannot be read.
class RecordingPreview : public EditorPreview
{
public:
    // Holds one line for each recorded call, in the order received. The stop functions with empty
    // bodies leave no trace, so tests need not expect them.
    QStringList calls;
    QSet<QString> missing;

    void stopScroll() override { }
    void stopEffectTimers() override { }
    void ClearCrossPreview() override { calls << QStringLiteral("clear"); }
    void DrawCrossMask(bool pattern) override { calls << QStringLiteral("mask %1").arg(pattern); }
    void StartClockPreview(int mode, int size, int speed, int pause) override
    {
        // Size is written in hexadecimal without a prefix, here and in the other previews: mode 1,
        // size 16, speed 3 and pause 5 give "clock 1 10 3 5".
        calls << QStringLiteral("clock %1 %2 %3 %4").arg(mode).arg(size, 0, 16).arg(speed).arg(pause);
    }
    void StartTemperaturePreview(int mode, int size, int speed, int pause) override
    {
        calls << QStringLiteral("temperature %1 %2 %3 %4").arg(mode).arg(size, 0, 16).arg(speed).arg(pause);
    }
    void StartPicturePreview(int mode, int size, int speed, int pause, const QString& file) override
    {
        calls << QStringLiteral("picture %1 %2 %3 %4 %5").arg(mode).arg(size, 0, 16).arg(speed).arg(pause).arg(file);
    }
    bool startDatePreview(bool staticDate, int size, int speed) override
    {
        calls << QStringLiteral("date %1 %2 %3").arg(staticDate).arg(size, 0, 16).arg(speed);
        return true;
    }
    bool startBitmapScroll(const QString& file, int style, int speed) override
    {
        calls << QStringLiteral("scroll %1 %2 %3").arg(file).arg(style).arg(speed);
        // The attempt is recorded even when the file is missing and the result is false.
        return !missing.contains(file);
    }
    void PlayGif(const QString& path, int speed) override
    {
        // Throws before recording, so a missing GIF leaves no "gif" line, unlike the scroll and
        // scratch calls.
        if (missing.contains(path))
            throw PreviewFileError(QStringLiteral("missing ") + path);
        calls << QStringLiteral("gif %1 %2").arg(path).arg(speed);
    }
    void stopGif() override { }
    QSize loadScratchPicture(const QString& file) override
    {
        calls << QStringLiteral("scratch ") + file;
        // An invalid QSize tells the editor that the picture could not be read; any other file
        // measures 60 by 16.
        return missing.contains(file) ? QSize() : QSize(60, 16);
    }
    void closeScratch() override { calls << QStringLiteral("scratch closed"); }

    // The calls whose text starts with `prefix`.
    QStringList of(const QString& prefix) const
    {
        // The prefix is escaped so that its characters match literally. Note that "scratch" also
        // matches "scratch closed".
        return calls.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }
};

// An editor model over its own lists and program data in a temporary program folder, with
// five animations and eighteen entry effects.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture()
    {
        // No number equals its own index in the list, so mixing up the two gives a visibly
        // different result.
        data.AnimationNumbers = { 3, 144, 7, 9, 11 };
        data.AnimationNames = { "Heart", "Star", "Cross", "Wave", "Rain" };
        QStringList effects;
        for (int i = 1; i <= 18; ++i)
            effects << QStringLiteral("Effect %1").arg(i);
        editor.setEffectNames(effects);
        links.error = [this](const QString& m) { errors << m; };
    }

    // Adds a committed row of `kind` to `list`; returns its index.
    int add(ProgramList list, ItemKind kind, int animation = 0)
    {
        // The add functions take no list argument and work on the active one, so it must be chosen
        // first.
        lists.setActiveList(list);
        if (kind == ItemKind::Animation)
            lists.addAnimation(animation);
        else
            lists.addKind(kind);
        // The new row stays pending until this call; only then is it counted as the last visible
        // row.
        lists.commitPending();
        return int(lists.rows(list).visible.size()) - 1;
    }

    // The user clicks row `row` of a visible list.
    void click(ProgramList list, int row)
    {
        // Forgets earlier calls, so that afterwards the list holds only what this click caused.
        preview.calls.clear();
        lists.selectVisibleRow(list, row);
        editor.selectRow(list);
    }

    ProgramItem& item(ProgramList list, int row) { return (*data.items(list))[size_t(row)]; }
    const ControlState& control(EditorControl c) const { return editor.view()[c]; }

    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    // Members are constructed in the order declared. The lists need data, texts and folder, and
    // the editor further down needs the lists, preview, settings, clock and links, so those must
    // stay above their users.
    ProgramLists lists { data, texts, folder.folder() };
    Settings settings { folder.folder() };
    FixedClock clock { QDateTime(QDate(2026, 12, 17), QTime(12, 34)) };
    RecordingPreview preview;
    HookedEditorLinks links;
    ItemEditor editor { lists, preview, settings, clock, links };
    QStringList errors;
};
