#pragma once
#include <QString>
#include <QStringList>

class ProfileReadings;

// The paired crosses: the folder "Regedit" of the program folder holds one ini file per cross,
// named after its serial number, with one section [system] (check: the pairing flag; using:
// ticked in the last confirmed target choice). The set of crosses is the set of "*.ini" entries
// that are not folders; there is no index file. Lists follow the name order, the order in which
// the registry's file search returns them.
class CrossRegistry
{
public:
    // The lists of paired crosses hold at most this many; further crosses are reported and left out.
    static constexpr int MaxListed = 61;

    // With the process's readings the files of the crosses are read once while unchanged.
    explicit CrossRegistry(QString folder, ProfileReadings* readings = nullptr);
    QString folder() const { return m_folder; }

    // The registry files ("ZN123-4567.ini"), all of them, in name order.
    QStringList fileNames() const;
    // The serial numbers of the listed crosses: the first ten characters of each file name, at
    // most MaxListed; notListed (when given) receives the number left out.
    QStringList serialNumbers(int* notListed = nullptr) const;
    // The names as the delete dialog shows them: each file name without its last four
    // characters, at most MaxListed.
    QStringList entryNames(int* notListed = nullptr) const;

    // The first ten characters of the last registry file; empty when there is none.
    QString LastRegisteredSerial() const;
    int CountRegisteredCrosses() const;

    bool contains(const QString& serialNumber) const;
    // Whether a registry file is named after the entry (its name without the last four
    // characters, whatever the letter case of ".ini"); every file counts, listed or not.
    bool hasEntry(const QString& entryName) const;
    QString fileOf(const QString& serialNumber) const;

    // Pairs a cross: writes [system] check and using=0 into its file (created with the folder
    // if absent). Throws IniWriteError when the file refuses the write, and refuses (false,
    // nothing written) a serial number that cannot name a file of the folder.
    bool registerCross(const QString& serialNumber, int check);
    // [system] using of a cross (default false) and its change by the target choice.
    bool isUsing(const QString& serialNumber) const;
    void setUsing(const QString& serialNumber, bool ticked);
    // Deletes the file of an entry as the delete dialog names it; false when it was not there
    // or the name would reach outside the folder.
    bool removeEntry(const QString& entryName);

private:
    QString m_folder;
    ProfileReadings* m_readings;
};
