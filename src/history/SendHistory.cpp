/*
 * Writes a send into the history and reads it back. logSend turns an entry into a List row plus
 * the rows its kind needs, all under the number InsertList returns; restoreRecord reads the tables
 * by that number and hands the values to the target. The two switches mirror each other: a row
 * that one reads for a kind has to be written for that kind by the other, or the restore comes
 * back incomplete or is refused.
 */
#include "history/SendHistory.h"

#include <QDir>
#include <QFile>

// Of the master answer only the yes or no is kept; the frame serial is left out, and sendRequestOf
// derives it again from the first target.
SendLogEntry sendLogEntryOf(const SendRequest& request, HistoryKind kind, const QString& name, const QDateTime& now)
{
    SendLogEntry e;
    e.kind = kind;
    e.name = name;
    e.bright = request.record.bright;
    e.brightAuto = request.record.brightAuto;
    e.weeklySchedule = request.record.weeklySchedule;
    e.specialPeriods = request.record.specialPeriods;
    e.targets = request.targets;
    e.master = request.master.synchronise;
    e.now = now;
    return e;
}

qint64 logSend(
    HistoryDatabase& db, const SendLogEntry& entry, const std::function<void(const QString& path)>& writeProgramCopy)
{
    const HistoryKind kind = entry.kind;
    // Inserts in send order, because sendRequestOf later takes the first stored serial number as
    // the frame serial. The rows of one record share one master flag.
    const auto targets = [&](qint64 id) {
        for (const QString& sn : entry.targets)
            db.InsertSn(id, sn, true, entry.master);
    };
    const QString bright = QString::number(entry.bright);
    const QString brightAuto = QString::number(entry.brightAuto);

    // The list's copy belongs to the record: when the record is not kept, neither is the copy.
    QString copy;
    // Stands outside the try: when the transaction cannot be started there is nothing to roll
    // back.
    db.beginSend();
    try {
        const qint64 id = db.InsertList(static_cast<int>(kind), HistoryDatabase::listTime(entry.now), entry.name);
        switch (kind) {
        case HistoryKind::NormalList:
        case HistoryKind::SpecialList: {
            if (kind == HistoryKind::NormalList) {
                db.InsertNormalTimePeriod(id, entry.weeklySchedule);
                db.InsertBright(id, bright, brightAuto);
            } else {
                db.InsertSpecialTimePeriod(id, entry.specialPeriods);
                db.InsertBright2(id, bright, brightAuto);
            }
            targets(id);
            db.InserttimeField(id, entry.now);
            // The file name needs the number InsertList gave: the copy of record 12 is temp/12.db.
            const QString path = QDir(db.programFolder()).filePath(QStringLiteral("temp/%1.db").arg(id));
            db.InsertProgram(id, path);
            if (writeProgramCopy) {
                // Set before the call, so that a copy whose writing fails half-way is removed as
                // well.
                copy = path;
                writeProgramCopy(path);
            }
            break;
        }
        case HistoryKind::Clock:
            db.InserttimeField(id, entry.now);
            targets(id);
            break;
        case HistoryKind::Brightness:
            db.InsertBright(id, bright, brightAuto);
            targets(id);
            break;
        case HistoryKind::OpeningHours:
            db.InsertNormalTimePeriod(id, entry.weeklySchedule);
            targets(id);
            break;
        case HistoryKind::SpecialPeriods: // never sent alone, so never recorded
            break;
        }
        db.commitSend();
        return id;
    } catch (...) {
        db.rollbackSend();
        if (!copy.isEmpty()) {
            QFile::remove(copy);
            // Cutting the three characters of ".db" turns temp/12.db into temp/12, and ".mb" then
            // names the second file of the copy.
            QFile::remove(copy.left(copy.size() - 3) + QStringLiteral(".mb"));
        }
        throw;
    }
}

// Held as UTF-8, which message() decodes again, so text in any language survives the way through
// what().
HistoryRestoreError::HistoryRestoreError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QStringList OpenHistory::serialNumbers() const
{
    QStringList list;
    for (int i = 0; i < SnOfLed.total; ++i)
        list << SnOfLed.Sn[i];
    return list;
}

namespace {

// "level,mode" as stored; a record without its row reads "," and cannot be restored.
void readBrightness(const QString& stored, qint64 bianhao, OpenHistory& record)
{
    const int comma = stored.indexOf(QLatin1Char(','));
    bool levelOk = false;
    bool modeOk = false;
    const int level = stored.left(comma).trimmed().toInt(&levelOk);
    const int mode = stored.mid(comma + 1).trimmed().toInt(&modeOk);
    // The comma needs its own test: without one, left(-1) and mid(0) both give the whole text, so
    // "2" would pass as level 2, mode 2. The record is filled only after all three tests, "2,1"
    // giving level 2 and mode 1.
    if (comma < 0 || !levelOk || !modeOk)
        throw HistoryRestoreError(
            QStringLiteral("History record %1 has no brightness (\"%2\")").arg(bianhao).arg(stored));
    record.Bright = level;
    record.BrightAuto = mode;
}

// The stored copy is always "temp/<record>.db" of the program folder: only the file name of
// the stored path is used, so a changed database cannot point the restore elsewhere.
QString programCopyPath(const HistoryDatabase& db, const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QString name = stored;
    // Turning the backslashes first lets one split serve both path styles: C:\old\temp\12.db gives
    // 12.db. A path that ends in a separator gives an empty name and so no copy.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return QDir(db.programFolder()).filePath(QStringLiteral("temp/") + name);
}

} // namespace

OpenHistory restoreRecord(HistoryDatabase& db, qint64 bianhao, HistoryKind kind, RestoreTarget& target)
{
    OpenHistory record;
    record.openFlog = true;
    record.Style = kind;
    record.SnOfLed = db.GetSn(bianhao);
    // One write of the settings file for the whole restore; what was applied before a failure
    // reaches it too, when the hold goes.
    IniFile::WriteHold settingsWrites = target.holdSettingsWrites();
    switch (kind) {
    case HistoryKind::Clock:
        record.TimeofLed = db.GettimeField(bianhao);
        break;
    case HistoryKind::Brightness:
        readBrightness(db.GetBright(bianhao), bianhao, record);
        target.storeBrightness(false, record.Bright, record.BrightAuto);
        break;
    case HistoryKind::OpeningHours:
        record.NormalPeriod = db.GetNormalTimePeriod(bianhao);
        target.decodeWeeklySchedule(record.NormalPeriod.time1);
        break;
    case HistoryKind::SpecialPeriods:
        record.SpecilPeriod = db.GetSpecialTimePeriod(bianhao);
        target.decodeSpecialPeriods(record.SpecilPeriod);
        break;
    case HistoryKind::NormalList:
    case HistoryKind::SpecialList: {
        const bool special = kind == HistoryKind::SpecialList;
        // For a list, the database reads come before the calls that change brightness, schedule or
        // rows, so a missing brightness or a failed read leaves those as they were.
        record.TimeofLed = db.GettimeField(bianhao);
        readBrightness(special ? db.GetBright2(bianhao) : db.GetBright(bianhao), bianhao, record);
        if (special)
            record.SpecilPeriod = db.GetSpecialTimePeriod(bianhao);
        else
            record.NormalPeriod = db.GetNormalTimePeriod(bianhao);
        record.Path = programCopyPath(db, db.GetProgram(bianhao));
        target.storeBrightness(special, record.Bright, record.BrightAuto);
        if (special)
            target.decodeSpecialPeriods(record.SpecilPeriod);
        else
            target.decodeWeeklySchedule(record.NormalPeriod.time1);
        target.openProgramCopy(special ? ProgramList::Special : ProgramList::Normal, record.Path);
        break;
    }
    }
    // Ended by hand so that the settings are written before the caller gets the record.
    settingsWrites.end();
    return record;
}
