/*
 * Holds the special-periods editor's values while it is shown and passes the result to a send
 * through the shared ScheduleState. load() arms the dialog, confirm() saves, builds the strings
 * and disarms, and close() treats a dialog still armed as cancelled, after which complete() gives
 * no request. Changes that reorder points run on a copy of the fields, and changed() is emitted
 * even when they throw, so a view can show what was kept.
 */
#include "schedule/SpecialPeriodsModel.h"

#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "schedule/ScheduleError.h"
#include "schedule/ScheduleState.h"

SpecialPeriodsModel::SpecialPeriodsModel(const Settings& settings, ScheduleState& state, NextSendKind& next,
    PendingScheduleHistory& pending, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_state(state)
    , m_next(next)
    , m_pending(pending)
    , m_clock(clock)
{
    // Until a load, each row covers the whole of today, 00:00 to 23:55; these values also remain
    // for whatever a failed load did not reach.
    for (int k = 1; k <= 6; ++k) {
        SpecialPoint& p = m_fields.point(k);
        p.date = m_clock.today();
        p.hour = k % 2 ? QStringLiteral("00") : QStringLiteral("23");
        p.minute = k % 2 ? QStringLiteral("00") : QStringLiteral("55");
    }
}

bool SpecialPeriodsModel::load()
{
    SpecialFields f = m_fields;
    bool ok = true;
    try {
        const IniFile ini = m_settings.file();
        readSpecialFields(ini, m_clock.today(), f);
    } catch (const ScheduleConversionError&) {
        ok = false;
    }
    // After a bad value this takes over the part read before it, the rest staying as it was.
    m_fields = f;
    // Armed even after a bad stored value: closing without "VALIDER" must not let the send go
    // on with the schedule strings an earlier dialog left.
    m_state.PeriodsDialogArmed = true;
    m_cancelled = false;
    emit changed();
    if (!ok) {
        emit message(QString::fromLatin1(SettingsKeys::SpecialDateFormat));
        return false;
    }
    m_state.TimeSect = SpecialPeriodsText(m_fields);
    return true;
}

void SpecialPeriodsModel::confirm(const std::function<void()>& closeWindow)
{
    {
        // The file is written first: if that throws, the strings stay unchanged and the dialog
        // stays armed, so closing it then counts as a cancel.
        IniFile ini = m_settings.file();
        writeSpecialFields(ini, m_fields);
    }
    m_state.sendSchedule.timeness = SpecialTimeness(m_fields);
    m_state.TimeSect = SpecialPeriodsText(m_fields);
    // Disarming has to come before closeWindow, because a close() reached from there would
    // otherwise mark the editor as cancelled.
    m_state.PeriodsDialogArmed = false;
    m_next.reset();
    if (closeWindow)
        closeWindow();
}

bool SpecialPeriodsModel::Writeini(const QString& timestring)
{
    if (!isSpecialPeriodsText(timestring))
        return true;
    SpecialFields f = m_fields;
    try {
        decodeSpecialPeriodsText(timestring, f);
    } catch (const ScheduleConversionError&) {
        // The decoded part is shown, but the settings file keeps its old values.
        m_fields = f;
        emit changed();
        emit message(QStringLiteral("time:") + timestring + QLatin1Char('\n')
            + QString::fromLatin1(SettingsKeys::SpecialDateFormat));
        return false;
    }
    m_fields = f;
    emit changed();
    try {
        IniFile ini = m_settings.file();
        writeSpecialFields(ini, m_fields);
    } catch (const IniWriteError&) {
        emit message(QStringLiteral("time:") + timestring + QLatin1Char('\n')
            + QString::fromLatin1(SettingsKeys::SpecialDateFormat));
        return false;
    }
    return true;
}

void SpecialPeriodsModel::close()
{
    // Copied on a cancel too; the history then gets the TimeSect that load() or an earlier editor
    // left.
    m_pending.SpecilPeriod = m_state.TimeSect;
    if (m_state.PeriodsDialogArmed) {
        m_cancelled = true;
        m_next.reset();
    }
}

std::optional<SendRequest> SpecialPeriodsModel::complete(SendRequest request) const
{
    if (m_cancelled)
        return std::nullopt;
    // The whole set of strings is taken, although this editor sets only the timeness in it.
    request.schedule = m_state.sendSchedule;
    return request;
}

void SpecialPeriodsModel::setRowOff(int row, bool ticked)
{
    m_fields.off[static_cast<size_t>(row - 1)] = ticked;
    emit changed();
}

void SpecialPeriodsModel::setDate(int point, const QDate& date)
{
    // An unchanged date emits nothing, so a view that writes the date back on changed() does not
    // start a loop.
    if (m_fields.point(point).date == date)
        return;
    m_fields.point(point).date = date;
    emit changed();
}

void SpecialPeriodsModel::calendarClosed(int point)
{
    SpecialFields f = m_fields;
    try {
        // Ordering may throw on a time that is no number; m_fields then keeps all its points as
        // they were.
        keepOrderFrom(f, point);
        m_fields = f;
    } catch (...) {
        emit changed();
        throw;
    }
    emit changed();
}

void SpecialPeriodsModel::chooseDate(int point, const QDate& date)
{
    setDate(point, date);
    calendarClosed(point);
}

void SpecialPeriodsModel::chooseTime(int edit, const QString& caption)
{
    SpecialFields f = m_fields;
    f.edit(edit) = caption;
    // The caption is stored before the ordering, so the choice survives when another field holds
    // no number; only the copying to the row's end and the walk are then dropped.
    m_fields = f;
    try {
        specialTimeChosen(f, edit, caption);
        m_fields = f;
    } catch (...) {
        emit changed();
        throw;
    }
    emit changed();
}

void SpecialPeriodsModel::setEditText(int edit, const QString& text)
{
    if (m_fields.edit(edit) == text)
        return;
    // Typed text is neither checked nor ordered here, since it may be half finished; the next walk
    // that reaches the point does both.
    m_fields.edit(edit) = text;
    emit changed();
}
