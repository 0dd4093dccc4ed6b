#include "history/SendHistory.h"

#include <QDir>

int historyKindOf(int sendKind, int activeProgram)
{
    switch (sendKind) {
    case 0:
        return activeProgram == 1 ? 5 : activeProgram == 0 ? 4 : -1;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return -1;
    }
}

qint64 logSend(
    HistoryDatabase& db, const SendLogEntry& entry, const std::function<void(const QString& path)>& writeProgramCopy)
{
    const int kind = historyKindOf(entry.sendKind, entry.activeProgram);
    if (kind < 0)
        return 0;
    const auto targets = [&](qint64 id) {
        for (const QString& sn : entry.targets)
            db.InsertSn(id, sn, true, entry.master);
    };
    const QString bright = QString::number(entry.bright);
    const QString brightAuto = QString::number(entry.brightAuto);

    db.beginSend();
    try {
        const qint64 id = db.InsertList(kind, HistoryDatabase::listTime(entry.now), entry.name);
        switch (kind) {
        case 4:
        case 5: {
            if (kind == 4) {
                db.InsertNormalTimePeriod(id, entry.weeklySchedule);
                db.InsertBright(id, bright, brightAuto);
            } else {
                db.InsertSpecialTimePeriod(id, entry.specialPeriods);
                db.InsertBright2(id, bright, brightAuto);
            }
            targets(id);
            db.InserttimeField(id, entry.now);
            const QString path = QDir(db.programFolder()).filePath(QStringLiteral("temp/%1.db").arg(id));
            db.InsertProgram(id, path);
            if (writeProgramCopy)
                writeProgramCopy(path);
            break;
        }
        case 0:
            db.InserttimeField(id, entry.now);
            targets(id);
            break;
        case 1:
            db.InsertBright(id, bright, brightAuto);
            targets(id);
            break;
        case 2:
            db.InsertNormalTimePeriod(id, entry.weeklySchedule);
            targets(id);
            break;
        default:
            break;
        }
        db.commitSend();
        return id;
    } catch (...) {
        db.rollbackSend();
        throw;
    }
}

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
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return QDir(db.programFolder()).filePath(QStringLiteral("temp/") + name);
}

} // namespace

OpenHistory restoreRecord(HistoryDatabase& db, qint64 bianhao, int kind, RestoreTarget& target)
{
    OpenHistory record;
    record.openFlog = true;
    record.Style = kind;
    record.SnOfLed = db.GetSn(bianhao);
    switch (kind) {
    case 0:
        record.TimeofLed = db.GettimeField(bianhao);
        break;
    case 1:
        readBrightness(db.GetBright(bianhao), bianhao, record);
        target.storeBrightness(false, record.Bright, record.BrightAuto);
        break;
    case 2:
        record.NormalPeriod = db.GetNormalTimePeriod(bianhao);
        target.decodeWeeklySchedule(record.NormalPeriod.time1);
        break;
    case 3:
        record.SpecilPeriod = db.GetSpecialTimePeriod(bianhao);
        target.decodeSpecialPeriods(record.SpecilPeriod);
        break;
    case 4:
    case 5: {
        const bool special = kind == 5;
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
        target.openProgramCopy(special ? 1 : 0, record.Path);
        break;
    }
    default:
        break;
    }
    return record;
}
