#pragma once
#include "core/SendKind.h"
#include "core/SendRequest.h"
#include "schedule/WeeklySchedule.h"

#include <QObject>

#include <functional>
#include <optional>

struct PendingScheduleHistory;
struct ScheduleState;
class Settings;

// The opening-hours editor's model: the weekly grid, the non-stop boxes and the daily
// switch-off, loaded from and stored to [time], and the strings of a send. It exists from
// start-up on; the main window's first showing and the program-table writer run load() while
// the window is hidden, so that TimeSect reflects the settings file.
class OpeningHoursModel : public QObject
{
    Q_OBJECT
public:
    OpeningHoursModel(const Settings& settings, ScheduleState& state, NextSendKind& next,
        PendingScheduleHistory& pending, QObject* parent = nullptr);

    const WeeklyFields& fields() const { return m_fields; }
    bool masterNonStop() const { return m_master; }
    // A grid field is enabled exactly when its day is not non-stop; the switch fields when a
    // switch-off is wanted.
    bool fieldEnabled(int number) const { return !m_fields.nonStop[static_cast<size_t>(weeklyFieldDay(number) - 1)]; }
    bool switchFieldsEnabled() const { return m_fields.switchOff; }

    // The window's showing state: the master box acts only while the window shows.
    void setShowing(bool showing) { m_showing = showing; }

    // The last showing was closed without "Valider".
    bool cancelled() const { return m_cancelled; }
    // The request of a full send with the schedule strings "Valider" built, or nothing when the
    // editor was cancelled.
    std::optional<SendRequest> complete(SendRequest request) const;

    // Loads the window from the settings file, builds TimeSect and arms the dialog.
    void load();
    // "Valider": the send strings, the settings file, TimeSect; disarms; `closeWindow` closes the
    // window (which runs close); the next send is a full one again. True when the menu entry
    // opened the editor: the opening hours are then to be sent alone. Throws IniWriteError (nothing is
    // disarmed then).
    bool confirm(const std::function<void()>& closeWindow);
    // Decodes a stored schedule into the window and the settings file. A flag that is not a
    // number throws ScheduleConversionError; the settings file is then not written.
    void Writeini(const QString& timestring);
    // Every way of closing: the pending history record and the cancel of an armed dialog.
    void close();

    // A grid list item (pm1 "00".."23", pm2 "00".."55") chosen for field `number`.
    void SetTime(int number, const QString& value);
    // The switch-off (pm3, pm4) and switch-on (pm5, pm6) lists.
    void chooseSwitchOffHour(int hour);
    void chooseSwitchOffMinute(int minute);
    void chooseSwitchOnHour(int hour);
    void chooseSwitchOnMinute(int minute);
    // The boxes (the value after the user's change).
    void setDayNonStop(int day, bool ticked);
    // The master box: while the window shows, every day follows it, and the user's change asks
    // the non-stop warning through `askWarning` (ticked: the box is now on; true when answered
    // "OK", which ends the warnings for this run).
    void applyMasterNonStop(bool ticked, const std::function<bool(bool ticked)>& askWarning = {});
    void setSwitchOff(bool ticked);

    // The three strings of the window as it stands.
    QString weeklyScheduleText() const { return WeeklyScheduleText(m_fields); }

signals:
    void changed();

private:
    void setMaster(bool ticked);

    const Settings& m_settings; // tiaoping.ini
    ScheduleState& m_state;
    NextSendKind& m_next;
    PendingScheduleHistory& m_pending;
    bool m_nonStopWarning = true; // until the warning has been answered "OK" once this run
    WeeklyFields m_fields;
    bool m_master = false;
    bool m_showing = false;
    bool m_cancelled = false;
};
