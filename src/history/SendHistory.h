#pragma once
#include "core/IniFile.h"
#include "core/SendRequest.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// What one send puts into the history before its first frame.
struct SendLogEntry {
    HistoryKind kind = HistoryKind::Clock;
    QString name; // the record's name in the current language
    int bright = 0; // brightness level of the send (1 low, 2 normal, 3 high)
    int brightAuto = 0; // brightness mode (1 automatic, 2 manual)
    QString weeklySchedule; // the opening-hours text of the send
    QString specialPeriods; // the special-periods text of the send
    QStringList targets; // the crosses' serial numbers, in send order
    bool master = false; // the synchronisation answer of the target chooser
    QDateTime now;
};

// The entry of a send request, recorded as `kind` under `name` at `now`: the request's crosses in
// send order, its master answer and the values its record keeps of the dialogs.
SendLogEntry sendLogEntryOf(const SendRequest& request, HistoryKind kind, const QString& name, const QDateTime& now);

// Writes one record with its rows in the order of its kind, all in one transaction; a
// failure leaves no part of the record behind and is thrown on (HistoryDatabaseError, or
// whatever writeProgramCopy throws). writeProgramCopy saves the active list as the table
// "temp/<record>.db" of the program folder; it is called for full sends only, and a record
// that is not kept after it (its commit fails) takes that copy (.db and .mb) with it.
qint64 logSend(
    HistoryDatabase& db, const SendLogEntry& entry, const std::function<void(const QString& path)>& writeProgramCopy);

// A stored record that cannot be brought back (its brightness row is missing or not a
// number).
class HistoryRestoreError : public std::runtime_error
{
public:
    explicit HistoryRestoreError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The record last restored ("openHistory"): what the target chooser and the restore show.
struct OpenHistory {
    bool openFlog = false;
    std::optional<HistoryKind> Style; // the kind of the record; none before a restore
    QString Name;
    SnStruct SnOfLed;
    QDateTime TimeofLed;
    int Bright = 0;
    int BrightAuto = 0;
    TimePeriod NormalPeriod;
    QString SpecilPeriod;
    QString Path;

    // The restored serial numbers, in their stored order.
    QStringList serialNumbers() const;
};

// Where a restored record goes: the settings, the schedule editors and the lists.
class RestoreTarget
{
public:
    virtual ~RestoreTarget() = default;
    // Loads the schedule options from the settings file, sets the brightness of the normal
    // (special = false) or special list and saves every schedule key back.
    virtual void storeBrightness(bool special, int level, int mode) = 0;
    virtual void decodeWeeklySchedule(const QString& text) = 0; // into the opening-hours editor
    virtual void decodeSpecialPeriods(const QString& text) = 0; // into the special-periods editor
    // Makes the list active, clears it without a question when it has rows and reads the
    // stored copy into it (a missing copy leaves it cleared).
    virtual void openProgramCopy(ProgramList list, const QString& path) = 0;
    // Clears a list without a question when it has rows.
    virtual void clearList(ProgramList list) = 0;
    // Every restore: the restored record's crosses are those the target chooser offers while it
    // is forced.
    virtual void restoredCrosses(const QStringList& serials) = 0;
    // The restore button's restore: the following sends show the target chooser.
    virtual void forceTargetChooser() = 0;
    // Holds the settings writes of one restore (brightness, schedule, the list's own brightness
    // and schedule): the file is written once, when the hold ends. None by default.
    virtual IniFile::WriteHold holdSettingsWrites() { return IniFile::WriteHold(nullptr, QString()); }
};

// Reads record `bianhao` of kind `kind` and applies it to target. Throws HistoryRestoreError
// when a brightness row is missing, HistoryDatabaseError when the database fails; what was
// applied before stays.
OpenHistory restoreRecord(HistoryDatabase& db, qint64 bianhao, HistoryKind kind, RestoreTarget& target);
