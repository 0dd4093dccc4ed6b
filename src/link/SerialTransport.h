#pragma once
#include "link/Transport.h"

#include <QSerialPort>

// The transmitter's serial port through QSerialPort. A device that vanishes is closed on the
// first read or resource error, as QSerialPort would otherwise report errors without end.
class SerialTransport : public Transport
{
    Q_OBJECT
public:
    explicit SerialTransport(QObject *parent = nullptr);
    ~SerialTransport() override;

    OpenError open(const QString &devicePath) override;
    void close() override;
    bool isOpen() const override;
    bool writeByte(quint8 byte) override;
    qint64 queuedBytes() override;
    QByteArray read(qint64 maxBytes) override;
    void purgeReceive() override;
    QString errorText() const override { return m_errorText; }

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_errorText;
};
