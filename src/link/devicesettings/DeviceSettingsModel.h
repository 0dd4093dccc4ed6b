#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CommPort;
class Settings;

// The Port dialog's logic: the port and whether it is set by hand, and the options a cross keeps
// in itself (outline, temperature correction, LED driver type, rotation, summer time), each sent
// to the cross chosen in the dialog with its own command frame after its keys were saved.
// The dialog shows these fields and calls the actions.
class DeviceSettingsModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int PortChoices = 6; // Com1..Com6
    static constexpr int DstTries = 3;
    static constexpr int DstAnswerMs = 500;

    struct Services {
        const Settings* settings = nullptr; // required: "tiaoping.ini" of the program folder
        // Makes the settings file writable; false leaves the keys unwritten (default: true).
        std::function<bool()> clearSettingsReadOnly;
        // Port discovery for a cross unless the port is set by hand (summer time only).
        std::function<void(const QString& serial)> discoverPortFor;
        // Shows the status window without a modal wait.
        std::function<void()> showStatus;
        std::function<QString()> sendingText; // the message "Sending" of the current language
    };

    DeviceSettingsModel(CommPort& port, Services services, QObject* parent = nullptr);

    // --- the dialog's fields ---
    int portChoice = 0; // rdcom: 0 = Com1 .. 5 = Com6, -1 none
    int outline = 0; // rg1
    int temperature = 0; // SpinEdit1, -10..10
    int driverType = 0; // rgStyle: 0 DM13, 1 595
    int rotation = 0; // rgCustomAngle: 0, 1, 2
    bool summerTime = true; // chkDST
    QString serial; // cbb1: the cross addressed; empty when none is chosen
    QStringList crosses; // cbb1's items
    bool customAngleEnable = false;
    QString accessCode;
    QString hardSN; // HardSN in memory

    bool manualPort() const;
    void setManualPort(bool ticked); // CheckBox1

    // The stored options into memory (when the dialog is created).
    void loadStoredOptions();
    // At each showing: the fields from memory and the paired crosses (entry names of the registry).
    void loadFields(int commPortNumber, const QStringList& pairedCrosses);
    bool accessCodeMatches(const QString& text) const { return !accessCode.isEmpty() && text == accessCode; }

    // The actions; each returns whether its frame was answered as expected (false also when
    // nothing was sent because no cross is chosen).
    bool sendPortAndOutline(); // E0
    bool sendTemperatureCorrection(); // E1
    bool sendDriverType(); // A3
    bool sendRotation(); // AB, after the user confirmed
    bool sendSummerTime(); // A9 read, A8 write when it differs

    // The summer-time exchange with the cross (one opening of the port).
    bool SendDaylightSavingFlag(bool wanted, const QString& serialNumber);

    // The bytes of a rotation index on the wire: 0, 1, 3.
    static quint8 rotationByte(int index) { return index == 2 ? 3 : quint8(index); }

signals:
    void portNumberChanged(int number);

private:
    void takePortFromControls();
    // Writes the keys when the settings file can be made writable; a refused write keeps them.
    void saveKeys(const std::function<void(class IniFile&)>& write);
    bool sendOption(quint8 command, quint8 argument, bool awaitEcho);
    void beginStatus();

    CommPort& m_port;
    Services m_services;
};
