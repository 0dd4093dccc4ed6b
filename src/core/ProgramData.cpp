/*
 * Maps content codes to editor kinds, compares items, builds the 15-character window answer and
 * picks a list's item table. The answer is a stored copy, so it must be rebuilt after each change
 * to the flag or the date bytes.
 */
#include "core/ProgramData.h"

TLedProgram kindOfContentCode(int code)
{
    switch (code) {
    case ContentCode::Date:
        return TLedProgram::mbdate;
    case ContentCode::Time:
        return TLedProgram::mbtime;
    case ContentCode::Temperature:
        return TLedProgram::mbtemp;
    case ContentCode::Text:
        return TLedProgram::mbtext;
    case ContentCode::Text5x7:
        return TLedProgram::mbtext2;
    default:
        return TLedProgram::mbAnimination;
    }
}

bool ProgramItem::operator==(const ProgramItem& o) const
{
    // All 18 columns count, even those that are only carried, so a new column must be added here
    // too.
    return inmode == o.inmode && outmode == o.outmode && inspeed == o.inspeed && stoptime == o.stoptime
        && english_arabe == o.english_arabe && outspeed == o.outspeed && name == o.name && showlab == o.showlab
        && showlab_1 == o.showlab_1 && Check_BB == o.Check_BB && text == o.text && dirtext == o.dirtext
        && fontitalic == o.fontitalic && fontbold == o.fontbold && fontunderline == o.fontunderline
        && fontsize == o.fontsize && Font5x7 == o.Font5x7 && MK_QXID == o.MK_QXID;
}

void DateAndTimeRow::rebuildAnswer()
{
    QString answer;
    answer.reserve(15);
    // Each byte becomes one character of the same value, and a zero byte still takes its place: 1
    // + 14 = 15.
    answer.append(QChar(char16_t(flag)));
    for (quint8 b : date_time)
        answer.append(QChar(char16_t(b)));
    Tanswer = answer;
}

ProgramItems* ProgramData::items(ProgramList list)
{
    // None gives nullptr, which callers must rule out before they dereference.
    return list == ProgramList::Normal ? &normal : list == ProgramList::Special ? &special : nullptr;
}

const ProgramItems* ProgramData::items(ProgramList list) const
{
    return list == ProgramList::Normal ? &normal : list == ProgramList::Special ? &special : nullptr;
}
