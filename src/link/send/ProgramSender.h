#pragma once
#include "link/CommPort.h"
#include "link/send/ProgramFrames.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class Clock;
class Settings;
class PortDiscovery;
class ProgramLists;

// Sends the data of one send to one cross, each sender in exchanges of its own through the
// link's one exchange routine, its result shown in the status window: the items of the active
// list, the schedule strings, the clock, the random-play list and the random-play choice.
// Called by the send workflow in its order for every target.
class ProgramSender
{
public:
    static constexpr int Tries = 5; // item and schedule frames

    // settings: the current language and the random-play lists; clock: the time sent to the crosses.
    ProgramSender(CommPort& port, ProgramLists& lists, const Settings& settings, const Clock& clock,
        PortDiscovery* discovery = nullptr);

    // Mode 1 the items of the active list; 2 the schedule string `text` (DB for the normal
    // list, DD for the special list); 10 and 11 the switch-off and switch-on times (A5, A6; the
    // normal list only, under the special list they send the items). Nothing is sent while no
    // list is active. style: the target's style byte (1 leaves out two-line 5x7 texts).
    CommPort::Failure SendProgramFrames(int mode, const QString& text, const QString& serialNumber, int style);
    // The clock (DA), after port discovery for the cross unless the port is set by hand.
    CommPort::Failure SendClockFrame(const QString& serialNumber);
    // The animations the cross may play at random (F8), from the list of its model class.
    // Throws AnimationListError before the port is opened when an entry is not a number.
    CommPort::Failure SendRandomAnimationList(const QString& serialNumber);
    // The random-play choice (AC): 1 when the answer was yes, else 0.
    CommPort::Failure SendRandomPlayFlag(const QString& serialNumber);

    // Text rows of the last item transmission that were not sent, and why.
    QList<PlannedRow> skippedRows() const { return m_skipped; }

    // Tests read bitmaps from memory.
    std::function<QImage(const QString& file, QString* error)> loadBitmap;

private:
    CommPort::Failure sendItems(ProgramList list, const QByteArray& serial, int style);
    CommPort::Failure sendSchedule(ProgramList list, quint8 command, const QByteArray& text, const QByteArray& serial);
    CommPort::Failure sendOnce(const QByteArray& payload, quint8 expected);
    QString language() const;

    CommPort& m_port;
    ProgramLists& m_lists;
    const Settings& m_settings;
    const Clock& m_clock;
    PortDiscovery* m_discovery;
    QList<PlannedRow> m_skipped;
};
