#pragma once
#include "core/SendKind.h"
#include "core/SendRequest.h"
#include "schedule/SpecialPeriods.h"

#include <QObject>

#include <functional>
#include <optional>

class Clock;
struct PendingScheduleHistory;
struct ScheduleState;
class Settings;

// The special-periods editor's model: three periods of the on-duty program, each from a start
// point to an end point (date, hour, minute), that can be switched off; loaded from and stored
// to [time], with the strings of a send.
class SpecialPeriodsModel : public QObject
{
    Q_OBJECT
public:
    SpecialPeriodsModel(const Settings& settings, ScheduleState& state, NextSendKind& next,
        PendingScheduleHistory& pending, const Clock& clock, QObject* parent = nullptr);

    const SpecialFields& fields() const { return m_fields; }
    // A row's pickers and fields are enabled exactly when the row is not switched off.
    bool rowEnabled(int row) const { return !m_fields.off[static_cast<size_t>(row - 1)]; }

    // The last showing was closed without "VALIDER".
    bool cancelled() const { return m_cancelled; }
    // The request of a full send with the special periods "VALIDER" built, or nothing when the
    // editor was cancelled.
    std::optional<SendRequest> complete(SendRequest request) const;

    // Loads the window from the settings file, builds TimeSect and arms the dialog. Returns
    // false (TimeSect kept, the fields read so far shown, the dialog armed all the same, the
    // message "dd-MM-yyyy") when a stored date or flag does not convert.
    bool load();
    // "VALIDER": SpecialTimeness, the settings file, TimeSect; disarms, the next send a full one
    // again, then `closeWindow`.
    void confirm(const std::function<void()>& closeWindow);
    // Decodes a stored special-periods text; a text without "-" changes nothing. Returns false
    // when a date or flag does not convert (what was set before stays; the file is not written;
    // the message "time:" + the text + a line break + "dd-MM-yyyy").
    bool Writeini(const QString& timestring);
    void close();

    void setRowOff(int row, bool ticked);
    // A picker's date changed by a key or by typing (point 1..6): that date only.
    void setDate(int point, const QDate& date);
    // A picker's drop-down calendar closed (point 1..6): the points from there on are put in order.
    void calendarClosed(int point);
    // A picker's calendar closed on a date: setDate, then calendarClosed.
    void chooseDate(int point, const QDate& date);
    // A list item chosen for field 1..12.
    void chooseTime(int edit, const QString& caption);
    // A typed field text (the fields accept typing).
    void setEditText(int edit, const QString& text);

signals:
    void changed();
    // A stored text that does not convert, said in a message box of the window (when it is made).
    void message(const QString& text);

private:
    const Settings& m_settings; // tiaoping.ini
    ScheduleState& m_state;
    NextSendKind& m_next;
    PendingScheduleHistory& m_pending;
    SpecialFields m_fields;
    bool m_cancelled = false;
    const Clock& m_clock;
};
