/*
 * Gives the list tests a ProgramLists whose questions and messages end up in string lists instead
 * of dialogs. A test puts in rows through add(), which selects the list, adds the row and commits
 * it, and then compares the captions. The value of answerYes at the time of a question decides its
 * answer, so it has to be set beforehand.
 */
#pragma once
#include "core/ItemKind.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "support/EnumPrinting.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

// A lists model over its own program data in a temporary program folder, with a catalogue
// of five animations and recorded questions.
class ListsFixture : public ::testing::Test
{
protected:
    ListsFixture()
    {
        data.AnimationNumbers = { 3, 144, 7, 9, 11 };
        data.AnimationNames = { "Heart", "Star", "Cross", "Wave", "Rain" };
        lists.askYesNo = [this](const QString& text, const QString&) {
            questions.append(text);
            return answerYes;
        };
        lists.showMessage = [this](const QString& text) { messages.append(text); };
        texts.setText("DeleteALL", "Delete all?");
        texts.setText("selectAfun", "Select a row");
    }

    // Adds a row of `kind` to `list` and commits it.
    void add(ProgramList list, ItemKind kind, int animation = 0)
    {
        // addAnimation and addKind take no list, so the target has to be made active first.
        lists.setActiveList(list);
        if (kind == ItemKind::Animation)
            lists.addAnimation(animation);
        else
            lists.addKind(kind);
        lists.commitPending();
    }

    QStringList captions(ProgramList list) const
    {
        QStringList out;
        for (const ListRow& r : lists.rows(list).visible)
            out.append(r.caption);
        return out;
    }
    QStringList workingCaptions(ProgramList list) const
    {
        QStringList out;
        for (const ListRow& r : lists.rows(list).working)
            out.append(r.caption);
        return out;
    }

    // lists is built from data, texts and folder, so it must stay below them.
    TempProgramFolder folder;
    ProgramData data;
    MessageTexts texts;
    ProgramLists lists { data, texts, folder.folder() };
    bool answerYes = true;
    QStringList questions;
    QStringList messages;
};
