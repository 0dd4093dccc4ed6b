#pragma once
#include "core/ProgramList.h"
#include "core/SendKind.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The most crosses one send goes to (and the most the target chooser lists).
constexpr int MaxSendTargets = 61;

// The schedule strings a send carries: the weekly timeness (112 digits) with the daily
// switch-off and switch-on times ("hhmm", "2400" for none), or the special periods' timeness
// (72 digits) alone.
struct SendSchedule {
    QString timeness;
    QString timeStop;
    QString timeStart;
};

// The master choice of a send: the serial number its master frames name (the master when
// synchronisation was offered and accepted, else "00000-0000") and the chooser's answer.
struct MasterChoice {
    QString frameSerial = QStringLiteral("00000-0000");
    bool synchronise = false;
};

// What the history record of a send keeps of its dialogs: the brightness level (1 low, 2 normal,
// 3 high) and mode (1 automatic, 2 manual) and the opening-hours and special-periods texts, as
// the dialogs last closed on them.
struct SendRecordValues {
    quint8 bright = 0;
    quint8 brightAuto = 0;
    QString weeklySchedule;
    QString specialPeriods;
};

// One send as a value: what it transmits, of which list, to which crosses, with which brightness
// and schedule and which master. A command builds it, the target chooser and the dialogs of a
// full send complete it (or cancel it), the send road runs it and the send log records it; a
// history restore builds one from its record and hands it to the same commands.
struct SendRequest {
    SendKind kind = SendKind::Full;
    ProgramList list = ProgramList::Normal; // the list whose send button started it
    QStringList targets; // the crosses' serial numbers, in send order (at most MaxSendTargets)
    QString brightness; // two characters: 0xDC (normal list) or 0xDE, then "0".."3"; empty: none
    SendSchedule schedule;
    MasterChoice master;
    SendRecordValues record;
};

// Where a send finds the values its dialogs last left, for a send that shows no dialog of that
// value (the dialog was confirmed before the send, or the send does not carry it): the
// brightness command, the schedule strings, and what the send's history record keeps of them.
class SendValues
{
public:
    virtual ~SendValues() = default;
    virtual QString brightnessCommand() const = 0;
    virtual SendSchedule sendSchedule() const = 0;
    virtual SendRecordValues recordValues() const = 0;
};
