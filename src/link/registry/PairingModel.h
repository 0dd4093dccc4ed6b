#pragma once
#include <QObject>
#include <QString>

#include <functional>

class Clock;
class CommPort;
class Settings;
class CrossRegistry;
class PortDiscovery;
struct ProcessState;

// What the pairing dialog does, without its window: the three serial-number fields with their
// key filters and OK rules, and the pairing itself (the placeholder without a frame, otherwise
// port discovery, the DA clock frame to the new serial and its echo, the 550 ms of progress,
// the registry file and the [system] keys on success). The dialog shows the fields and the
// progress and answers the questions through the hooks.
class PairingModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int ProgressSteps = 11; // 0, 10, .. 100
    static constexpr int ProgressStepMs = 50; // each step waits this long first

    // The clock gives the time the pairing sets on the cross.
    PairingModel(CommPort& port, CrossRegistry& registry, ProcessState& state, const Settings& settings,
        const Clock& clock, PortDiscovery* discovery = nullptr, QObject* parent = nullptr);

    // --- the fields edit1, Edit2, Edit3 (2, 3 and 4 characters) ---
    static constexpr int FieldLength[3] = { 2, 3, 4 };
    // Whether a typed character reaches the field: edit1 takes any; Edit2 digits and an upper-
    // case "S"; Edit3 digits and an upper-case "T". (Backspace, Enter and Escape always pass.)
    static bool acceptsKey(int field, QChar key);
    QString field(int index) const { return m_fields[index]; }
    // A field's text changed (the user typed or code set it): held in upper case, at most its
    // length; the focus moves on when edit1 or Edit2 is full; OK follows the enabling rule.
    void setField(int index, const QString& text);
    bool okEnabled() const { return m_okEnabled; }
    int progress() const { return m_progress; }
    QString serialNumber() const;

    // --- the pairing ---
    enum class Outcome {
        Placeholder, // "88888-8888" paired without a frame; the program restarts
        Paired, // answered; registry and settings written
        Failed, // no answer (or a serial that cannot be stored): nothing written
    };
    Outcome pair();

    // restar: ask the start-up code to start the program again after the message loop.
    bool restar = false;
    // The dialog was shown again modally once in this run after a "pair another" Yes.
    bool PairingReshown = false;

    // --- hooks the dialog sets (tests answer them directly) ---
    std::function<void(const QString& messageKey)> showMessage; // RegisterEndRstar
    std::function<bool()> askAnother; // AnotherRester, Yes/No, No the default
    std::function<void()> showFailure; // TRegisterFail, modal
    std::function<void()> reshowModally; // close and show the dialog again modally
    std::function<void()> endApplication; // the restart path ends the message loop

signals:
    void fieldsChanged();
    void focusField(int index);
    void okEnabledChanged(bool enabled);
    void progressChanged(int percent);

private:
    void setOkEnabled(bool enabled);
    void setProgress(int percent);
    void finishWithRestart();

    CommPort& m_port;
    CrossRegistry& m_registry;
    ProcessState& m_state;
    const Settings& m_settings; // tiaoping.ini
    const Clock& m_clock;
    PortDiscovery* m_discovery;
    QString m_fields[3];
    bool m_okEnabled = false;
    int m_progress = 0;
};
