#include "link/SerialTransport.h"

SerialTransport::SerialTransport(QObject *parent)
    : Transport(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &Transport::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialTransport::onError);
}

SerialTransport::~SerialTransport()
{
    close();
}

Transport::OpenError SerialTransport::open(const QString &devicePath)
{
    close();
    m_errorText.clear();
    if (devicePath.isEmpty()) {
        m_errorText = QStringLiteral("no device");
        return OpenError::OpenFailed;
    }
    m_port.setPortName(devicePath);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_errorText = m_port.errorString();
        return OpenError::OpenFailed;
    }
    // Only XON/XOFF is switched off; a hardware handshake the driver set stays as it was.
    const bool settingsOk = m_port.setBaudRate(QSerialPort::Baud9600)
        && m_port.setDataBits(QSerialPort::Data8) && m_port.setParity(QSerialPort::NoParity)
        && m_port.setStopBits(QSerialPort::OneStop)
        && (m_port.flowControl() != QSerialPort::SoftwareControl
            || m_port.setFlowControl(QSerialPort::NoFlowControl));
    if (!settingsOk) {
        m_errorText = m_port.errorString();
        m_port.close();
        return OpenError::SettingsRefused;
    }
    return OpenError::None;
}

void SerialTransport::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialTransport::isOpen() const
{
    return m_port.isOpen();
}

bool SerialTransport::writeByte(quint8 byte)
{
    if (!m_port.isOpen())
        return false;
    const char c = char(byte);
    if (m_port.write(&c, 1) != 1)
        return false;
    m_port.flush(); // hand the byte to the driver now: one write per byte
    return m_port.isOpen();
}

qint64 SerialTransport::queuedBytes()
{
    if (!m_port.isOpen())
        return 0;
    // Take in what the driver holds even when the event loop has not run since it arrived.
    m_port.waitForReadyRead(0);
    if (m_port.error() == QSerialPort::TimeoutError)
        m_port.clearError();
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

QByteArray SerialTransport::read(qint64 maxBytes)
{
    if (!m_port.isOpen())
        return {};
    return m_port.read(maxBytes);
}

void SerialTransport::purgeReceive()
{
    if (m_port.isOpen())
        m_port.clear(QSerialPort::Input);
}

void SerialTransport::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
        m_errorText = m_port.errorString();
        if (m_port.isOpen()) {
            m_port.close();
            emit lineLost();
        }
        break;
    default:
        break;
    }
}
