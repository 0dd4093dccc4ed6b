/*
 * Holds the weekly opening hours while they are edited and produces the texts a send and the
 * history need. load fills the fields from the settings file and arms the dialog, the setters
 * change only the fields, and confirm stores them, builds the send strings and disarms. close then
 * treats a dialog still armed as cancelled, which makes complete return nothing.
 */
#include "schedule/OpeningHoursModel.h"

#include "core/IniFile.h"
#include "core/Settings.h"
#include "schedule/ScheduleState.h"

OpeningHoursModel::OpeningHoursModel(const Settings& settings, ScheduleState& state, NextSendKind& next,
    PendingScheduleHistory& pending, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_state(state)
    , m_next(next)
    , m_pending(pending)
{
    for (QString& e : m_fields.edit)
        e = QStringLiteral("00");
    m_fields.closeHour = m_fields.closeMinute = m_fields.startHour = m_fields.startMinute = QStringLiteral("00");
}

void OpeningHoursModel::load()
{
    {
        const IniFile ini = m_settings.file();
        m_fields = readWeeklyFields(ini);
    }
    // The master box follows Monday; while showing, its rule gives every day Monday's state.
    m_state.HoursFormLoading = false;
    setMaster(m_fields.nonStop[0]);
    // The flag is false during the load and true afterwards, and applyMasterNonStop asks its
    // warning only while it is true.
    m_state.HoursFormLoading = true;
    // Built after setMaster, which can still change the days' non-stop boxes.
    m_state.TimeSect = WeeklyScheduleText(m_fields);
    m_state.HoursDialogArmed = true;
    m_cancelled = false;
    emit changed();
}

void OpeningHoursModel::setMaster(bool ticked)
{
    // An unchanged master stops here, so the days just loaded keep their own boxes.
    if (m_master == ticked)
        return;
    m_master = ticked;
    applyMasterNonStop(ticked);
}

bool OpeningHoursModel::confirm(const std::function<void()>& closeWindow)
{
    {
        // Written first, so a failed write leaves the send strings, TimeSect and the armed flag as
        // they were.
        IniFile ini = m_settings.file();
        writeWeeklyFields(ini, m_fields);
    }
    m_state.sendSchedule = { WeeklyTimeness(m_fields), TimeStopText(m_fields), TimeStartText(m_fields) };
    m_state.TimeSect = WeeklyScheduleText(m_fields);
    // Must come before closeWindow: close would take an armed dialog for a cancelled one.
    m_state.HoursDialogArmed = false;
    const SendKind kind = m_next.kind();
    if (closeWindow)
        closeWindow();
    m_next.reset();
    return kind == SendKind::OpeningHours;
}

void OpeningHoursModel::Writeini(const QString& timestring)
{
    WeeklyFields decoded = m_fields;
    try {
        decodeWeeklyScheduleText(timestring, decoded);
    } catch (...) {
        m_fields = decoded; // the fields decoded before the bad flag keep their texts
        emit changed();
        throw;
    }
    // The fields change before the file is written, so a failed write leaves the new schedule in
    // the window.
    m_fields = decoded;
    emit changed();
    IniFile ini = m_settings.file();
    writeWeeklyFields(ini, m_fields);
}

void OpeningHoursModel::close()
{
    // Takes TimeSect as load or confirm left it, not the current fields, so edits dropped by a
    // cancel stay out of the history.
    m_pending.NormalPeriodTime1 = m_state.TimeSect;
    if (m_state.HoursDialogArmed) {
        m_cancelled = true;
        m_next.reset();
    }
}

std::optional<SendRequest> OpeningHoursModel::complete(SendRequest request) const
{
    if (m_cancelled)
        return std::nullopt;
    request.schedule = m_state.sendSchedule;
    return request;
}

void OpeningHoursModel::SetTime(int number, const QString& value)
{
    // Works on a copy, so a throw while setting the value leaves the fields unchanged and emits
    // nothing. The four choose methods below do the same.
    WeeklyFields f = m_fields;
    ::SetTime(f, number, value);
    m_fields = f;
    emit changed();
}

void OpeningHoursModel::chooseSwitchOffHour(int hour)
{
    WeeklyFields f = m_fields;
    switchOffHourChosen(f, hour);
    m_fields = f;
    emit changed();
}

void OpeningHoursModel::chooseSwitchOffMinute(int minute)
{
    WeeklyFields f = m_fields;
    switchOffMinuteChosen(f, minute);
    m_fields = f;
    emit changed();
}

void OpeningHoursModel::chooseSwitchOnHour(int hour)
{
    WeeklyFields f = m_fields;
    switchOnHourChosen(f, hour);
    m_fields = f;
    emit changed();
}

void OpeningHoursModel::chooseSwitchOnMinute(int minute)
{
    WeeklyFields f = m_fields;
    switchOnMinuteChosen(f, minute);
    m_fields = f;
    emit changed();
}

void OpeningHoursModel::setDayNonStop(int day, bool ticked)
{
    // Days count from 1 (Monday), the array from 0.
    m_fields.nonStop[static_cast<size_t>(day - 1)] = ticked;
    emit changed();
}

void OpeningHoursModel::applyMasterNonStop(bool ticked, const std::function<bool(bool ticked)>& askWarning)
{
    m_master = ticked;
    // While the window is hidden only the master box changes, and the days keep what the file gave
    // them.
    if (!m_showing) {
        emit changed();
        return;
    }
    m_fields.nonStop.fill(ticked);
    emit changed();
    // Asked after the days have changed and been announced; the answer does not undo them, it only
    // decides whether the warning comes again.
    if (m_nonStopWarning && m_state.HoursFormLoading && askWarning)
        m_nonStopWarning = !askWarning(ticked);
}

void OpeningHoursModel::setSwitchOff(bool ticked)
{
    m_fields.switchOff = ticked;
    emit changed();
}
