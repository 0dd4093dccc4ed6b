/*
 * Carries out the Port dialog's actions: take over the fields, save their keys, then exchange
 * frames with the chosen cross through the shared CommPort. Most options go through sendOption,
 * which sends one frame and waits for its answer; summer time first reads the options of the cross
 * and writes them only if the flag differs. loadStoredOptions must run before loadFields, which
 * picks the cross by the stored hardSN. Saving comes before the check for a chosen cross, so keys
 * can be stored although nothing is sent.
 */
#include "link/devicesettings/DeviceSettingsModel.h"

#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"

namespace {

// The sum wraps at 256: FF and 02 give 01.
quint8 sum8(const QByteArray& bytes)
{
    quint8 s = 0;
    for (char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}

} // namespace

DeviceSettingsModel::DeviceSettingsModel(CommPort& port, Services services, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_services(std::move(services))
{
}

bool DeviceSettingsModel::manualPort() const
{
    return m_port.manualPort();
}

void DeviceSettingsModel::setManualPort(bool ticked)
{
    m_port.setManualPort(ticked);
}

void DeviceSettingsModel::loadStoredOptions()
{
    const IniFile ini = m_services.settings->file();
    outline = readSetting(ini, SettingsKeys::Outline);
    driverType = readSetting(ini, SettingsKeys::HardStyle);
    hardSN = readSetting(ini, SettingsKeys::HardSN);
    // Keeps the index within the three choices, so a stored 7 becomes 2.
    rotation = qBound(0, readSetting(ini, SettingsKeys::CustomAngle), 2);
    customAngleEnable = readSetting(ini, SettingsKeys::CustomAngleEnable) != 0;
    accessCode = readSetting(ini, SettingsKeys::RotationAccessCode);
}

void DeviceSettingsModel::loadFields(int commPortNumber, const QStringList& pairedCrosses)
{
    // A discovered port above COM6 shows as the last choice.
    portChoice = commPortNumber >= 1 ? qMin(commPortNumber, PortChoices) - 1 : -1;
    crosses = pairedCrosses;
    // The remembered cross wins if it is still paired, and a single paired cross needs no choice.
    // Otherwise the field stays empty, and the send actions then return false.
    if (crosses.contains(hardSN))
        serial = hardSN;
    else if (crosses.size() == 1)
        serial = crosses.first();
    else
        serial.clear();
}

void DeviceSettingsModel::takePortFromControls()
{
    // Converts the zero-based choice to a port number; -1, no choice, becomes 0.
    m_port.setPortNumber(portChoice + 1);
    hardSN = serial;
    emit portNumberChanged(m_port.portNumber());
}

void DeviceSettingsModel::saveKeys(const std::function<void(IniFile&)>& write)
{
    // Without this callback the file is taken as writable. Returning here skips only the saving,
    // as the callers go on to send.
    if (m_services.clearSettingsReadOnly && !m_services.clearSettingsReadOnly())
        return;
    try {
        IniFile ini = m_services.settings->file();
        write(ini);
    } catch (const IniWriteError&) {
        // The keys keep their old values; the frame is still sent.
    }
}

// Locks the OK button of the status window, so each caller has to enable it again once its
// exchange ends, whatever the result.
void DeviceSettingsModel::beginStatus()
{
    CommStatus& status = m_port.status();
    status.setStatusCloseAllowed(true);
    if (m_services.showStatus)
        m_services.showStatus();
    status.setText(m_services.sendingText ? m_services.sendingText() : QString(), CommStatus::Green);
    status.setOkEnabled(false);
}

bool DeviceSettingsModel::sendOption(quint8 command, quint8 argument, bool awaitEcho)
{
    if (serial.isEmpty())
        return false;
    beginStatus();
    // The argument byte is sent twice in a row: outline 1 goes out as 01 01.
    const QByteArray payload = CommPort::payload(serial.toLatin1(), command, QByteArray(2, char(argument)));
    const CommPort::Failure result
        = awaitEcho ? m_port.SendFrameAwaitEcho(2, payload) : m_port.SendFrameAwaitAck(1, payload);
    m_port.status().setOkEnabled(true);
    return result == CommPort::Failure::None;
}

bool DeviceSettingsModel::sendPortAndOutline()
{
    takePortFromControls();
    saveKeys([this](IniFile& ini) {
        writeSetting(ini, SettingsKeys::CommPort, m_port.portNumber());
        writeSetting(ini, SettingsKeys::Outline, outline);
        writeSetting(ini, SettingsKeys::RegulateTem, temperature);
        writeSetting(ini, SettingsKeys::HardSN, hardSN);
    });
    return sendOption(0xE0, quint8(outline), false);
}

bool DeviceSettingsModel::sendTemperatureCorrection()
{
    takePortFromControls();
    saveKeys([this](IniFile& ini) {
        writeSetting(ini, SettingsKeys::CommPort, m_port.portNumber());
        writeSetting(ini, SettingsKeys::Outline, outline);
        writeSetting(ini, SettingsKeys::RegulateTem, temperature);
        writeSetting(ini, SettingsKeys::HardStyle, driverType);
        writeSetting(ini, SettingsKeys::HardSN, hardSN);
    });
    // Negative values travel as two's complement, so -3 is sent as FD.
    return sendOption(0xE1, quint8(qint8(qBound(-10, temperature, 10))), false);
}

bool DeviceSettingsModel::sendDriverType()
{
    hardSN = serial;
    saveKeys([this](IniFile& ini) {
        writeSetting(ini, SettingsKeys::HardStyle, driverType);
        writeSetting(ini, SettingsKeys::HardSN, hardSN);
    });
    // The wire counts driver types from 1, while the field and the stored key count from 0.
    return sendOption(0xA3, quint8(driverType + 1), true);
}

bool DeviceSettingsModel::sendRotation()
{
    saveKeys([this](IniFile& ini) { writeSetting(ini, SettingsKeys::CustomAngle, rotation); });
    // The key holds the index but the frame holds the byte from rotationByte, so index 2 is stored
    // as 2 and sent as 3.
    return sendOption(0xAB, rotationByte(rotation), true);
}

bool DeviceSettingsModel::sendSummerTime()
{
    takePortFromControls();
    // Runs after takePortFromControls because that call sets hardSN, the cross to search for.
    if (!m_port.manualPort() && m_services.discoverPortFor)
        m_services.discoverPortFor(hardSN);
    saveKeys([this](IniFile& ini) {
        writeSetting(ini, SettingsKeys::HardSN, hardSN);
        writeSetting(ini, SettingsKeys::Dst, summerTime ? 1 : 0);
    });
    if (serial.isEmpty())
        return false;
    beginStatus();
    const bool ok = SendDaylightSavingFlag(summerTime, serial);
    m_port.status().setOkEnabled(true);
    return ok;
}

// Reads four option bytes, changes the first and writes all four back with their sum, so the other
// three keep the values the cross reported. A failed write to the port ends the exchange at once;
// a missing or wrong answer is tried up to DstTries times. When the port does not open, it returns
// false without showing the answer error.
bool DeviceSettingsModel::SendDaylightSavingFlag(bool wanted, const QString& serialNumber)
{
    CommStatus& status = m_port.status();
    status.setProgress(0);
    CommExchange exchange(m_port, CommExchange::Purge::None);
    if (!exchange.isOpen())
        return false;
    // Closes the port before the status shows the error, the same order as on the success paths.
    auto fail = [&] {
        exchange.close();
        status.setProgress(100);
        status.showAnswerError();
        return false;
    };
    const QByteArray serialBytes = serialNumber.toLatin1();
    const QByteArray readFrame = CommPort::commandFrame(CommPort::payload(serialBytes, 0xA9));
    QByteArray options;
    bool answered = false;
    for (int t = 0; t < DstTries && !answered; ++t) {
        // Drops bytes left from an earlier try, so a late answer is not taken for the answer to
        // this one.
        exchange.purgeReceive();
        if (exchange.write(readFrame) != CommPort::Failure::None)
            return fail();
        answered = m_port.readAnswer(4, DstAnswerMs, &options);
    }
    if (!answered)
        return fail();
    status.setProgress(33);
    const char flag = wanted ? 1 : 0;
    // The cross already has the wanted setting, so nothing is written and this counts as success.
    if (options.at(0) == flag) {
        exchange.close();
        status.setProgress(100);
        status.showSendingOk();
        return true;
    }
    options[0] = flag;
    // Must be computed after the flag is replaced, because the cross confirms with this sum.
    // Options 00 02 03 04 become 01 02 03 04, the sum 0A follows as fifth byte, and only the
    // answer 0A is accepted.
    const quint8 sum = sum8(options);
    const QByteArray writeFrame
        = CommPort::commandFrame(CommPort::payload(serialBytes, 0xA8, options + QByteArray(1, char(sum))));
    for (int t = 0; t < DstTries; ++t) {
        exchange.purgeReceive();
        if (exchange.write(writeFrame) != CommPort::Failure::None)
            return fail();
        QByteArray answer;
        if (m_port.readAnswer(1, DstAnswerMs, &answer) && quint8(answer.at(0)) == sum) {
            exchange.close();
            status.setProgress(100);
            status.showSendingOk();
            return true;
        }
    }
    return fail();
}
