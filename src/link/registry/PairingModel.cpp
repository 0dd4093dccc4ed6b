/*
 * Builds a serial number from three typed fields and pairs the cross that has it. setField
 * normalises the text and steers OK; pair() runs discovery, sends a clock frame, waits through the
 * progress steps and then reads the port's EchoSucceeded, which it cleared beforehand. Registry,
 * process state and settings change only after an answer, except for the placeholder serial, which
 * is registered without a frame. A finished pairing ends in finishWithRestart unless the user
 * wants another.
 */
#include "link/registry/PairingModel.h"

#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "link/CommPort.h"
#include "link/DelayWithMessages.h"
#include "link/WireBytes.h"
#include "link/discovery/PortForCross.h"
#include "link/registry/CrossRegistry.h"
#include "link/registry/SerialNumbers.h"
#include "link/send/ProgramFrames.h"

#include <QDateTime>

PairingModel::PairingModel(CommPort& port, CrossRegistry& registry, ProcessState& state, const Settings& settings,
    const Clock& clock, PortDiscovery* discovery, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_registry(registry)
    , m_state(state)
    , m_settings(settings)
    , m_clock(clock)
    , m_discovery(discovery)
{
}

bool PairingModel::acceptsKey(int field, QChar key)
{
    switch (field) {
    case 1:
        return key.isDigit() || key == QLatin1Char('S');
    case 2:
        return key.isDigit() || key == QLatin1Char('T');
    default:
        return true;
    }
}

void PairingModel::setField(int index, const QString& text)
{
    if (index < 0 || index > 2)
        return;
    // Typing "zn1" into the first field holds "ZN". Comparing after this step means that writing
    // the held text back raises no further signals.
    const QString upper = text.toUpper().left(FieldLength[index]);
    if (upper == m_fields[index])
        return;
    m_fields[index] = upper;
    emit fieldsChanged();
    const bool complete = m_fields[0].size() == 2 && m_fields[1].size() == 3 && m_fields[2].size() == 4;
    if (index == 2)
        setOkEnabled(complete);
    else if (complete)
        setOkEnabled(true); // a change of the first two fields never disables OK
    if (index < 2 && upper.size() == FieldLength[index])
        emit focusField(index + 1);
}

QString PairingModel::serialNumber() const
{
    // "VR", "123" and "4567" give "VR123-4567", ten characters, the length the registry takes from
    // a file name.
    return m_fields[0] + m_fields[1] + QLatin1Char('-') + m_fields[2];
}

void PairingModel::setOkEnabled(bool enabled)
{
    if (m_okEnabled == enabled)
        return;
    m_okEnabled = enabled;
    emit okEnabledChanged(enabled);
}

void PairingModel::setProgress(int percent)
{
    m_progress = percent;
    emit progressChanged(percent);
}

void PairingModel::finishWithRestart()
{
    if (showMessage)
        showMessage(QStringLiteral("RegisterEndRstar"));
    // Set before the application is told to end, because the start-up code looks at it after the
    // message loop.
    restar = true;
    if (endApplication)
        endApplication();
}

PairingModel::Outcome PairingModel::pair()
{
    // Off during the wait, so that a second press does not start another pairing; a failure turns
    // it on again.
    setOkEnabled(false);
    m_port.EchoSucceeded = 0;
    const QString serial = serialNumber();

    if (serial == QLatin1String(PlaceholderSerial)) {
        m_registry.registerCross(serial, m_state.SystemCheck);
        IniFile settings = m_settings.file();
        writeSetting(settings, SettingsKeys::PairingState, 1);
        writeSetting(settings, SettingsKeys::PairedStyle, 0);
        finishWithRestart();
        return Outcome::Placeholder;
    }

    // A serial that cannot name a registry file is refused like a cross that does not answer.
    if (isStorableSerial(serial)) {
        // Comes before the frame, which has to go out on the port that discovery selects.
        DiscoverPortFor(m_discovery, m_port, serial);
        m_port.SendFrameAwaitEcho(
            1, CommPort::payload(lowBytes(serial), ItemCommand::Clock, clockArguments(m_clock.now())));
        // All 11 steps run even when the echo comes early, as EchoSucceeded is read only
        // afterwards.
        for (int step = 0; step < ProgressSteps; ++step) {
            DelayWithMessages(ProgressStepMs);
            setProgress(step * 10);
        }
    }

    if (m_port.EchoSucceeded != 1 || !isStorableSerial(serial)) {
        if (showFailure)
            showFailure();
        setProgress(0);
        setOkEnabled(true);
        return Outcome::Failed;
    }

    m_port.EchoSucceeded = 0;
    // The cross's file first: when it cannot be written (the error reaches the user) the
    // settings do not claim a pairing that the next start would find missing.
    m_registry.registerCross(serial, 1);
    m_state.SystemCheck = 1;
    // A style of 1 survives pairing a cross without VR; any other value becomes 0.
    if (m_state.SystemStyle != 1)
        m_state.SystemStyle = 0;
    if (serial.startsWith(QLatin1String("VR"))) {
        m_state.SystemStyle = 1;
        m_state.VrPairedThisRun = true;
    }
    IniFile settings = m_settings.file();
    writeSetting(settings, SettingsKeys::PairingState, m_state.SystemCheck);
    // After a VR cross, pairing a ZN cross in the same run still writes 1.
    writeSetting(settings, SettingsKeys::PairedStyle, m_state.VrPairedThisRun ? 1 : m_state.SystemStyle);

    if (askAnother && askAnother()) {
        // Cleared directly instead of through setField, so that one fieldsChanged covers all three
        // and the focus does not move.
        for (int i = 0; i < 3; ++i)
            m_fields[i].clear();
        emit fieldsChanged();
        setProgress(0);
        if (!PairingReshown) {
            // Set before the call, so that a pairing made in the reshown dialog does not open yet
            // another modal one inside it.
            PairingReshown = true;
            if (reshowModally)
                reshowModally();
        }
        return Outcome::Paired;
    }
    PairingReshown = false;
    finishWithRestart();
    return Outcome::Paired;
}
