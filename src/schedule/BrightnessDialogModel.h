#pragma once
#include "core/SendKind.h"
#include "core/SendRequest.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Settings;

class BrightnessModel;
struct ProgramData;
struct PendingScheduleHistory;
struct ScheduleState;

// The brightness dialog's model: four choices (0 automatic, 1 low, 2 normal, 3 high) shown
// over the brightness model, the notice page of the user's language and the after-sales link.
// "OK" stores the choice and, when the menu entry opened the dialog, asks for the brightness's
// own send; any other close cancels the send.
class BrightnessDialogModel : public QObject
{
    Q_OBJECT
public:
    BrightnessDialogModel(const Settings& settings, BrightnessModel& brightness, ScheduleState& state,
        NextSendKind& next, PendingScheduleHistory& pending, const ProgramData& data, QObject* parent = nullptr);

    int selected() const { return m_selected; }
    // 0 French, 1 English, 2 Italian, 3 Dutch; another language keeps the last page.
    int page() const { return m_page; }
    // The after-sales diagnostic page: the host of the settings, the fixed path and query.
    QString afterSalesLink() const;
    // The brightness command a send carries: the list's command character (0xDC normal, 0xDE
    // otherwise) and the choice's digit, as the last picture button or "OK" set it; empty until then.
    QString brightnessCommand() const { return m_command; }
    // The last showing was closed without "OK".
    bool cancelled() const { return m_cancelled; }
    // The request of a full send with this dialog's brightness, or nothing when it was cancelled.
    std::optional<SendRequest> complete(SendRequest request) const;
    // The maker the notice names (the contact box names the same one).
    QString makerName() const { return m_maker; }

    void load();
    // A picture button: the glyphs and the Brightness string follow; nothing is stored yet.
    void choose(int choice);
    // "OK": stores the choice, reloads it, sets the brightness command, closes through
    // `closeWindow` (the window then runs close), then the next send is a full one again. True
    // when the menu entry opened the dialog: the brightness is then to be sent alone.
    bool confirm(const std::function<void()>& closeWindow);
    void close();

signals:
    void changed();

private:
    const Settings& m_settings;
    BrightnessModel& m_brightness;
    ScheduleState& m_state;
    NextSendKind& m_next;
    PendingScheduleHistory& m_pending;
    const ProgramData& m_data;
    QString m_command;
    bool m_cancelled = false;
    int m_selected = 0;
    int m_page = 0;
    QString m_host;
    QString m_maker;
};
