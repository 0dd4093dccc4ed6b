#pragma once
#include <QObject>
#include <QString>

#include <functional>

class Settings;

class BrightnessModel;
struct ProgramData;
struct PendingScheduleHistory;
struct ScheduleState;
struct SendDatabase;

// The brightness dialog's model: four choices (0 automatic, 1 low, 2 normal, 3 high) shown
// over the brightness model, the notice page of the user's language and the after-sales link.
// "OK" stores the choice and, when the menu entry opened the dialog, presses the send button;
// any other close cancels the send.
class BrightnessDialogModel : public QObject
{
    Q_OBJECT
public:
    BrightnessDialogModel(const Settings& settings, BrightnessModel& brightness, ScheduleState& state,
        SendDatabase& send, PendingScheduleHistory& pending, const ProgramData& data, QObject* parent = nullptr);

    int selected() const { return m_selected; }
    // 0 French, 1 English, 2 Italian, 3 Dutch; another language keeps the last page.
    int page() const { return m_page; }
    // The after-sales diagnostic page: the host of the settings, the fixed path and query.
    QString afterSalesLink() const;
    // The maker the notice names (the contact box names the same one).
    QString makerName() const { return m_maker; }

    void load();
    // A picture button: the glyphs and the Brightness string follow; nothing is stored yet.
    void choose(int choice);
    // "OK": stores the choice, reloads it, sets Brightness, closes through `closeWindow` (the
    // window then runs close), then SendKind back to a full send. True when the menu entry
    // opened the dialog: the brightness is then to be sent alone.
    bool confirm(const std::function<void()>& closeWindow);
    void close();

signals:
    void changed();

private:
    const Settings& m_settings;
    BrightnessModel& m_brightness;
    ScheduleState& m_state;
    SendDatabase& m_send;
    PendingScheduleHistory& m_pending;
    const ProgramData& m_data;
    int m_selected = 0;
    int m_page = 0;
    QString m_host;
    QString m_maker;
};
