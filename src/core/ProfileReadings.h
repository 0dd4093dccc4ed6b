#pragma once
#include "core/IniFile.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

// The last reading of each small profile file (the settings file, the language files, the
// paired crosses' files), shared by the IniFile objects made on it while the file on the disk
// keeps its stamp (inode, size, times): the program makes one object per short sequence of
// reads, and this spares it reading and indexing the same file again. The process builds one
// and hands it in (through Settings, to the cross registry and to the upgrade); an IniFile made
// without it reads the file itself. Every call takes its lock, so that objects on other threads
// may share it (today its readers all run on the user-interface thread).
class ProfileReadings
{
public:
    // Files up to this size are remembered (settings and language files are far smaller), and
    // at most this many of them: one more empties the table first.
    static constexpr qsizetype MaxBytes = qsizetype(8) * 1024 * 1024;
    static constexpr int MaxFiles = 16;

    ProfileReadings() = default;
    ProfileReadings(const ProfileReadings&) = delete;
    ProfileReadings& operator=(const ProfileReadings&) = delete;

    // The last reading kept of a file, or none; IniFile compares its stamp with the disk.
    std::shared_ptr<const IniFile::Reading> find(const QString& fileName) const;
    // Keeps a reading of `bytes` bytes as the file's last one; a larger file is forgotten.
    void keep(const QString& fileName, qsizetype bytes, const std::shared_ptr<const IniFile::Reading>& reading);

    // Held writes (IniFile::WriteHold): while a file is held, the objects made through these
    // readings write into its kept reading only, and the file is written once when the last
    // hold ends: the held writes, kept here in their order, are then made again on the file as
    // it is. heldWrites() counts the held writes of a file, so that an object can tell that the
    // kept reading moved on although the disk did not.
    void hold(const QString& fileName);
    bool isHeld(const QString& fileName) const;
    quint64 heldWrites(const QString& fileName) const;
    void noteHeldWrite(const QString& fileName, const IniFile::HeldWrite& write);
    // True when the hold ending now is the file's last one.
    bool isLastHold(const QString& fileName) const;
    // The held writes waiting for the disk, taken away.
    QList<IniFile::HeldWrite> takeHeldWrites(const QString& fileName);
    void release(const QString& fileName);
    // Drops the kept reading of a file (its held writes did not reach the disk).
    void forget(const QString& fileName);

    // What an action tells the user (a message box) waits while the file is held, so that no
    // box stands open with the file's writes still held: it runs at once when the file is not
    // held, else when the last hold has written the file (or learnt that it cannot).
    void report(const QString& fileName, const std::function<void()>& tell);
    QList<std::function<void()>> takeReports(const QString& fileName);

private:
    struct Held {
        int holds = 0;
        QList<IniFile::HeldWrite> writes; // not on the disk yet
        QList<std::function<void()>> reports; // put off until the file is written
    };
    mutable QMutex m_lock;
    QHash<QString, std::shared_ptr<const IniFile::Reading>> m_byName; // under m_lock
    QHash<QString, Held> m_held; // under m_lock
    QHash<QString, quint64> m_heldWrites; // under m_lock; never reset, so stamps stay comparable
};
