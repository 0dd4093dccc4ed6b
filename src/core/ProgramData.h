#pragma once
#include "core/ProgramList.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <array>

// The data of the two program lists and the process-wide values shared by the list
// operations, the editor, the preview and the sender. The start-up code builds one for the
// process and hands it in; tests make their own.

// Kinds of item the editor knows; the value names the editor page.
enum class TLedProgram { mbAnimination = 0, mbtime = 1, mbdate = 2, mbtemp = 3, mbtext = 4, mbtext2 = 5 };

// Content codes of the `name` column (1..200 are built-in animations).
namespace ContentCode {
constexpr quint8 Date = 238;
constexpr quint8 Time = 239;
constexpr quint8 Temperature = 240;
constexpr quint8 Text = 241;
constexpr quint8 Text5x7 = 246;
constexpr quint8 LastAnimation = 200;
} // namespace ContentCode

// The kind an item's content code stands for; anything unknown is an animation.
TLedProgram kindOfContentCode(int code);

// One row of a program list: the columns of the per-list item table, in the order of the
// animation picker's record.
struct ProgramItem {
    quint8 inmode = 0; // entry effect code
    quint8 outmode = 0; // exit effect code
    quint8 inspeed = 0; // speed code 7,5,3,2,1
    quint8 stoptime = 0; // pause code 1,3,5,7,9
    quint8 english_arabe = 0; // carried only
    quint8 outspeed = 0; // second speed value, kept and stored
    quint8 name = 0; // content code
    quint8 showlab = 0; // low nibble cross option, high nibble size 2/3/4
    quint8 showlab_1 = 0; // size code 0x20..0xA0
    quint8 Check_BB = 0; // "Static" flag
    QString text; // the item's text
    QString dirtext; // preview file or bitmap base path
    qint32 fontitalic = 0;
    qint32 fontbold = 0; // low nibble bold, bit 4 inverse display
    qint32 fontunderline = 0;
    qint32 fontsize = 0; // 9, 12, 16, 17 (0 reads as 9)
    qint32 Font5x7 = 0; // 1: built-in 5x7 dot font
    qint32 MK_QXID = -1; // model class the item was made for

    bool operator==(const ProgramItem& o) const;
};

// Per list 45 entries: 44 committed rows and the row being added.
constexpr int ProgramItemCount = 45;
using ProgramItems = std::array<ProgramItem, ProgramItemCount>;

constexpr int NormalMaxRows = 44;
constexpr int SpecialMaxRows = 6;

// The validity window of one row: flag, 14 packed-BCD bytes and the two date texts.
// Tanswer is the 15 bytes sent in the row's item frame: the flag, then the 14 bytes.
struct DateAndTimeRow {
    quint8 flag = 0;
    std::array<quint8, 14> date_time {};
    QString dates;
    QString datee;
    QString Tanswer = QString(15, QChar(0));

    // Rebuilds Tanswer from flag and date_time; keeps the invariant.
    void rebuildAnswer();
};

// One record for both lists, indexed by row, and the non-stop flag sent with every item.
struct TheDateAndTimeRecord {
    std::array<DateAndTimeRow, ProgramItemCount> rows;
    quint8 Ctimeflag = 1;
};

// Everything the two lists share besides their rows; names as the program uses them.
struct ProgramData {
    ProgramItems normal; // NormalProgram
    ProgramItems special; // SpecialProgram
    TheDateAndTimeRecord TheDateAndTime;

    qint32 CurrentItem = 0;
    TLedProgram CurrentKind = TLedProgram::mbAnimination;

    qint32 TargetModelClass = -1;
    quint8 TargetHasVR = 0;
    quint8 TargetIsClass01 = 0;

    qint32 PictureCounter = -1;
    quint8 InverseDisplay = 0;
    quint8 RandomPlayAnswer = 0; // 0 not asked, 1 yes, 2 no
    // Set by the home screen's START and Open, cleared by its Guide: the animation picker then
    // offers animation 144 ticked, and clears the flag when it is left unticked.
    bool GuidedStart = false;
    quint8 ListCheckWarning = 1;
    qint32 AniTotal = 15;
    qint32 SpeAniTotal = 2;

    // The animation catalogue for the current target (core/AnimationCatalogue.h).
    // Entry i is the cross's number of the animation whose content code is i + 1.
    QVector<quint8> AnimationNumbers;
    QString RandomAnimations; // animations the target class may play in random order
    QString RandomAnimationsVR; // the same for a VR-family target; kept when none is targeted
    QString LanguageAniList = QStringLiteral("14,15,16,17,19,20,21,23,24,25");
    QStringList AnimationNames; // the add form's ComboBox2: one name per AnimationNumbers entry
    QStringList EffectNames; // the entry effects of [mode], read at start

    // The list being edited or sent (ActiveProgram). Only the program lists set it, and they
    // say when it changes (ProgramLists::setActiveList).
    ProgramList activeList() const { return m_activeList; }

    // The item table of a list; nullptr for None.
    ProgramItems* items(ProgramList list);
    const ProgramItems* items(ProgramList list) const;
    // The item table of the active list, nullptr while none is active.
    ProgramItems* activeItems() { return items(m_activeList); }

private:
    friend class ProgramLists;
    ProgramList m_activeList = ProgramList::None;
};
