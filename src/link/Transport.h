#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

// A byte line to the radio transmitter. The program's one real implementation is the serial
// port (SerialTransport); tests wrap it to record or disturb what passes.
class Transport : public QObject
{
    Q_OBJECT
public:
    enum class OpenError { None, OpenFailed, SettingsRefused };

    using QObject::QObject;
    ~Transport() override = default;

    // Opens the device and sets 9600 baud, 8 data bits, no parity, 1 stop bit and no XON/XOFF.
    // When the line settings are refused the device is closed again.
    virtual OpenError open(const QString& devicePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // One single-byte write; false when the line refused it.
    virtual bool writeByte(quint8 byte) = 0;
    // The bytes in order, as writeByte() would write them one after another (the bytes on the
    // line are the same); a line may take them in fewer writes. False when the line refused one.
    virtual bool writeBytes(const QByteArray& bytes)
    {
        for (char b : bytes)
            if (!writeByte(quint8(b)))
                return false;
        return true;
    }
    // What follows a drain: a pause, or the close of the line.
    enum class DrainThen { Pause, Close };
    // Returns once every byte written so far has left the line (the output is drained); the
    // event loop keeps running while that takes long. False when the line failed.
    virtual bool drainOutput(DrainThen then) = 0;
    // When the last drain saw the output leave the line, in nanoseconds of the monotonic clock
    // (CLOCK_MONOTONIC); 0 when the line does not tell. A pause that follows a drain counts from
    // there, so that the events run after it do not lengthen the pause on the line.
    virtual qint64 drainedAtNs() const { return 0; }
    // Bytes waiting in the receive queue, after taking in what the driver holds.
    virtual qint64 queuedBytes() = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void purgeReceive() = 0;
    virtual QString errorText() const = 0;

signals:
    // New bytes are waiting (emitted from the event loop).
    void readyRead();
    // The line failed (the device went away) and was closed.
    void lineLost();
};
