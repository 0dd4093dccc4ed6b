#pragma once
#include "core/SendKind.h"

#include <QString>
#include <QtGlobal>

#include <array>

constexpr int MaxSendTargets = 61;

// The job record of a send: its targets and the schedule strings the dialogs prepared for it,
// with what kind of send runs and whether a dialog cancelled it. One instance lives for the
// process, made by the start-up code and handed to the dialogs and the send.
struct SendDatabase {
    qint32 Count = 0; // number of targets, 0 to 61
    std::array<QString, MaxSendTargets> Number; // serial number per target, in chooser order
    std::array<quint8, MaxSendTargets> Style {}; // style byte per target (always 0)
    QString Brightness; // two characters: 0xDC (normal list) or 0xDE, then "0".."3"
    QString Timeness; // WeeklyTimeness (112 digits) or SpecialTimeness (72 digits)
    QString TimeStop; // switch-off "hhmm", "2400" for none
    QString TimeStart; // switch-on "hhmm"

    SendKind kind = SendKind::Full; // what the send transmits (SendKind)
    bool cancelled = false; // SendCancelled: a dialog was closed without being confirmed

    // The start-up's clearing: count, targets, styles and the three schedule strings.
    void clear();
};
