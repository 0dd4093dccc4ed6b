#include "history/HistoryDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <dlfcn.h>
#include <limits>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace {

// Raised whenever the tables change shape; older files are brought up to it on opening.
constexpr int SchemaVersion = 1;

// Columns in the order the readers address them; the leading Key of four tables is filled
// by the database.
const char* const Schema[] = {
    "CREATE TABLE List (ID INTEGER, Datatime TEXT, Name TEXT, Bianhao INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE Bright (ID INTEGER, Bright TEXT, Brightauto TEXT)",
    "CREATE TABLE Bright2 (ID INTEGER, Bright TEXT, Brightauto TEXT)",
    "CREATE TABLE NormalTimePeriod (ID INTEGER, time1 TEXT)",
    "CREATE TABLE SpecialTimePeriod (Key INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, time1 TEXT)",
    "CREATE TABLE Program (Key INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, Path TEXT)",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement split over two lines
    "CREATE TABLE Sn (Key INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, Sn TEXT, SnSelect INTEGER, "
    "Master INTEGER)",
    "CREATE TABLE SYNtime (Key INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, Datatimes TEXT)",
    "CREATE INDEX BrightByID ON Bright (ID)",
    "CREATE INDEX Bright2ByID ON Bright2 (ID)",
    "CREATE INDEX NormalTimePeriodByID ON NormalTimePeriod (ID)",
    "CREATE INDEX SpecialTimePeriodByID ON SpecialTimePeriod (ID)",
    "CREATE INDEX ProgramByID ON Program (ID)",
    "CREATE INDEX SnByID ON Sn (ID)",
    "CREATE INDEX SYNtimeByID ON SYNtime (ID)",
};

const QString StoredTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString sqlText(const char* text)
{
    return QString::fromLatin1(text);
}

// Result codes of the engine (the low byte of an extended code).
constexpr int SqliteCorrupt = 11;
constexpr int SqliteIoError = 10;
constexpr int SqliteFull = 13;
constexpr int SqliteTooBig = 18;
constexpr int SqliteNotADatabase = 26;

// The longest text the program stores in a field, with room to spare: a record name, a
// schedule text, a serial number, the path of a program copy (at most 4096 bytes).
constexpr int LongestField = 8192;
constexpr int LongestName = 1000; // characters of a record name kept

// Sets the engine's length limit on the connection (sqlite3_limit, SQLITE_LIMIT_LENGTH): a
// statement that meets a longer field then fails at once, before the field is read into
// memory. The engine is the one Qt's driver loaded; false when it cannot be reached.
bool limitFieldLength(const QSqlDatabase& db, int bytes)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    void* connection = *static_cast<void* const*>(handle.constData());
    using LimitFunction = int (*)(void*, int, int);
    static const LimitFunction limit = [] {
        void* engine = ::dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return engine ? reinterpret_cast<LimitFunction>(::dlsym(engine, "sqlite3_limit")) : nullptr;
    }();
    if (!limit || !connection)
        return false;
    constexpr int SqliteLimitLength = 0;
    limit(connection, SqliteLimitLength, bytes);
    return true;
}

bool tooBig(const QSqlError& error)
{
    return (error.nativeErrorCode().toInt() & 0xFF) == SqliteTooBig;
}

bool hasDatabaseHeader(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// Why a write found no room: the disk (or what the user may still use of it) is full, or the
// file would grow past the user's file-size limit. Empty when neither is the case.
QString missingRoom(const QString& folder)
{
    struct statvfs disk {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
        && quint64(disk.f_bavail) * quint64(disk.f_frsize) < quint64(1024) * 1024)
        return QStringLiteral("the disk is full");
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return QStringLiteral("the file size limit of %1 bytes is reached").arg(quint64(limit.rlim_cur));
    return QString();
}

} // namespace

HistoryDatabaseError::HistoryDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString HistoryDatabase::fileNameIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("history.mdb"));
}

HistoryDatabase::HistoryDatabase(const QString& programFolder, int busyWaitMs)
    : m_programFolder(programFolder)
    , m_fileName(fileNameIn(programFolder))
    , m_connection(QStringLiteral("history-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_busyWaitMs(busyWaitMs)
{
}

HistoryDatabase::~HistoryDatabase()
{
    // Never opened: Qt's database registry was not touched and need not be.
    if (!m_connected)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString HistoryDatabase::listTime(const QDateTime& when)
{
    return when.toString(StoredTimeFormat);
}

void HistoryDatabase::fail(const QString& what, const QString& reason) const
{
    throw HistoryDatabaseError(QStringLiteral("History database %1: %2 (%3)").arg(m_fileName, what, reason));
}

void HistoryDatabase::fail(const QString& what, const QSqlError& error) const
{
    if (tooBig(error))
        fail(QStringLiteral("holds a field longer than any the program writes, which is not read"), error.text());
    // The engine says "disk I/O error" or "database or disk is full" for a write the system
    // refused for lack of room: say which room is missing.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    if (code == SqliteIoError || code == SqliteFull) {
        const QString room = missingRoom(m_programFolder);
        if (!room.isEmpty())
            fail(what + QStringLiteral(": ") + room, error.text());
    }
    fail(what, error.text());
}

// Opened by the first statement, as the window's queries did; stays open afterwards.
void HistoryDatabase::open()
{
    if (m_open)
        return;
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
        ? QSqlDatabase::database(m_connection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_connected = true;
    if (!db.isValid())
        fail(QStringLiteral("cannot be opened"), QStringLiteral("the SQLite driver is missing"));
    db.setDatabaseName(m_fileName);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyWaitMs));
    if (!db.open())
        fail(QStringLiteral("cannot be opened"), db.lastError());
    // A field longer than the program writes is refused unread (a crafted file cannot make a
    // list or a restore hold hundreds of megabytes).
    limitFieldLength(db, LongestField);

    // A file that is not a database fails here, before anything could be written into it.
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        const QSqlError error = version.lastError();
        db.close();
        // A file that is a database by its header is not called damaged for a fault of the
        // disk (full, at the file-size limit) or a lock of another program.
        const int code = error.nativeErrorCode().toInt() & 0xFF;
        if (hasDatabaseHeader(m_fileName) && code != SqliteCorrupt && code != SqliteNotADatabase)
            fail(QStringLiteral("cannot be opened"), error);
        fail(QStringLiteral("is damaged or not a history database"), error.text());
    }
    const int stored = version.value(0).toInt();
    version.finish();
    // A write-ahead log keeps the file whole through a crash without a disk flush at every
    // send; a send then costs a few milliseconds instead of tens.
    QSqlQuery tuning(db);
    tuning.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    tuning.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    m_open = true;
    if (stored == 0)
        createTables();
    else if (stored > SchemaVersion)
        fail(QStringLiteral("was written by a newer version of the program"), QStringLiteral("schema %1").arg(stored));
}

void HistoryDatabase::createTables()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery existing(db);
    if (!existing.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'List'"))
        || !existing.next())
        fail(QStringLiteral("cannot be read"), existing.lastError());
    const bool hasTables = existing.value(0).toInt() > 0;
    existing.finish();
    if (!db.transaction())
        fail(QStringLiteral("cannot be prepared"), db.lastError());
    try {
        if (!hasTables)
            for (const char* statement : Schema)
                exec(sqlText(statement));
        exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        fail(QStringLiteral("cannot be prepared"), db.lastError());
}

void HistoryDatabase::exec(const QString& statement, const QVariantList& values)
{
    open();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(statement))
        fail(QStringLiteral("refused a statement"), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(QStringLiteral("refused a statement"), query.lastError());
}

void HistoryDatabase::beginSend()
{
    open();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        fail(QStringLiteral("is busy"), db.lastError());
}

void HistoryDatabase::commitSend()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        fail(QStringLiteral("did not keep the send"), error);
    }
}

void HistoryDatabase::rollbackSend()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isValid() && db.isOpen())
        db.rollback();
}

qint64 HistoryDatabase::InsertList(int kind, const QString& datatime, const QString& name)
{
    open();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    QString cleanName = name;
    cleanName.remove(QLatin1Char('\''));
    cleanName.truncate(LongestName); // a record name from a language file, within a field's length
    if (!query.prepare(QStringLiteral("INSERT INTO List (ID, Datatime, Name) VALUES (?, ?, ?)")))
        fail(QStringLiteral("refused a statement"), query.lastError());
    query.addBindValue(kind);
    query.addBindValue(datatime);
    query.addBindValue(cleanName);
    if (!query.exec())
        fail(QStringLiteral("refused a statement"), query.lastError());
    return query.lastInsertId().toLongLong();
}

void HistoryDatabase::InsertBright(qint64 id, const QString& bright, const QString& brightAuto)
{
    exec(QStringLiteral("INSERT INTO Bright (ID, Bright, Brightauto) VALUES (?, ?, ?)"), { id, bright, brightAuto });
}

void HistoryDatabase::InsertBright2(qint64 id, const QString& bright, const QString& brightAuto)
{
    exec(QStringLiteral("INSERT INTO Bright2 (ID, Bright, Brightauto) VALUES (?, ?, ?)"), { id, bright, brightAuto });
}

void HistoryDatabase::InsertNormalTimePeriod(qint64 id, const QString& time1)
{
    exec(QStringLiteral("INSERT INTO NormalTimePeriod (ID, time1) VALUES (?, ?)"), { id, time1 });
}

void HistoryDatabase::InsertSpecialTimePeriod(qint64 id, const QString& time1)
{
    exec(QStringLiteral("INSERT INTO SpecialTimePeriod (ID, time1) VALUES (?, ?)"), { id, time1 });
}

void HistoryDatabase::InsertProgram(qint64 id, const QString& path)
{
    exec(QStringLiteral("INSERT INTO Program (ID, Path) VALUES (?, ?)"), { id, path });
}

void HistoryDatabase::InsertSn(qint64 id, const QString& sn, bool snSelect, bool master)
{
    exec(QStringLiteral("INSERT INTO Sn (ID, Sn, SnSelect, Master) VALUES (?, ?, ?, ?)"),
        { id, sn, snSelect ? -1 : 0, master ? -1 : 0 });
}

void HistoryDatabase::InserttimeField(qint64 id, const QDateTime& when)
{
    exec(QStringLiteral("INSERT INTO SYNtime (ID, Datatimes) VALUES (?, ?)"), { id, when.toString(StoredTimeFormat) });
}

// The rows of one record in a table, in the order they were stored.
QSqlQuery HistoryDatabase::recordRows(const char* table, qint64 id)
{
    open();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(QStringLiteral("SELECT * FROM %1 WHERE ID = ? ORDER BY rowid").arg(sqlText(table))))
        fail(QStringLiteral("refused a statement"), query.lastError());
    query.addBindValue(id);
    if (!query.exec())
        fail(QStringLiteral("refused a statement"), query.lastError());
    return query;
}

// A read that ended on a fault, not at its last row (a field longer than the program writes).
void HistoryDatabase::failOnReadError(const QSqlQuery& query) const
{
    if (query.lastError().isValid())
        fail(QStringLiteral("cannot be read"), query.lastError());
}

QString HistoryDatabase::firstText(const char* table, int column, qint64 id)
{
    QSqlQuery query = recordRows(table, id);
    if (query.next())
        return query.value(column - 1).toString();
    failOnReadError(query);
    return QString();
}

QString HistoryDatabase::bright(const char* table, qint64 id)
{
    QSqlQuery query = recordRows(table, id);
    if (!query.next()) {
        failOnReadError(query);
        return QStringLiteral(",");
    }
    return query.value(1).toString() + QLatin1Char(',') + query.value(2).toString();
}

QString HistoryDatabase::GetBright(qint64 id)
{
    return bright("Bright", id);
}

QString HistoryDatabase::GetBright2(qint64 id)
{
    return bright("Bright2", id);
}

TimePeriod HistoryDatabase::GetNormalTimePeriod(qint64 id)
{
    TimePeriod period;
    QSqlQuery query = recordRows("NormalTimePeriod", id);
    while (query.next())
        period.time1 = query.value(1).toString();
    failOnReadError(query);
    return period;
}

QString HistoryDatabase::GetSpecialTimePeriod(qint64 id)
{
    return firstText("SpecialTimePeriod", 3, id);
}

QString HistoryDatabase::GetProgram(qint64 id)
{
    return firstText("Program", 3, id);
}

QDateTime HistoryDatabase::GettimeField(qint64 id)
{
    const QString text = firstText("SYNtime", 3, id);
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, StoredTimeFormat);
}

SnStruct HistoryDatabase::GetSn(qint64 id)
{
    SnStruct result;
    QSqlQuery query = recordRows("Sn", id);
    // A record holds at most 61 crosses; rows past the record's capacity are not read.
    while (query.next() && result.total < SnStruct::Capacity) {
        result.Sn[result.total] = query.value(2).toString();
        result.SnSelect[result.total] = query.value(3).toInt() != 0;
        result.Master[result.total] = query.value(4).toInt() != 0;
        ++result.total;
    }
    failOnReadError(query);
    return result;
}

QVector<HistoryListRow> HistoryDatabase::listAll()
{
    return listPage(0, -1);
}

QVector<HistoryListRow> HistoryDatabase::listPage(qint64 below, int count)
{
    open();
    QVector<HistoryListRow> rows;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // The record number is the table's row key: a page starts where the last one ended
    // without reading the records before it.
    if (!query.prepare(QStringLiteral("SELECT ID, Datatime, Name, Bianhao FROM List WHERE Bianhao < ? "
                                      "ORDER BY Bianhao DESC LIMIT ?")))
        fail(QStringLiteral("refused a statement"), query.lastError());
    query.addBindValue(below > 0 ? below : std::numeric_limits<qint64>::max());
    query.addBindValue(count); // below 0: no limit
    if (!query.exec() && !tooBig(query.lastError()))
        fail(QStringLiteral("refused a statement"), query.lastError());
    if (count > 0)
        rows.reserve(count);
    while (query.isActive() && query.next())
        rows.append({ query.value(3).toLongLong(), query.value(0).toInt(), query.value(1).toString(),
            query.value(2).toString() });
    if (!tooBig(query.lastError()))
        return rows;
    // A record with a field longer than the program writes: the page is read record by record
    // and such records are left out, unread.
    return listPageSkippingLongFields(below, count);
}

QVector<HistoryListRow> HistoryDatabase::listPageSkippingLongFields(qint64 below, int count)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QVector<HistoryListRow> rows;
    qint64 from = below > 0 ? below : std::numeric_limits<qint64>::max();
    while (count < 0 || rows.size() < count) {
        QSqlQuery numbers(db);
        numbers.setForwardOnly(true);
        if (!numbers.prepare(
                QStringLiteral("SELECT Bianhao, ID FROM List WHERE Bianhao < ? ORDER BY Bianhao DESC LIMIT ?")))
            fail(QStringLiteral("refused a statement"), numbers.lastError());
        numbers.addBindValue(from);
        numbers.addBindValue(count < 0 ? -1 : count - int(rows.size()));
        if (!numbers.exec())
            fail(QStringLiteral("refused a statement"), numbers.lastError());
        QVector<QPair<qint64, int>> records;
        while (numbers.next())
            records.append({ numbers.value(0).toLongLong(), numbers.value(1).toInt() });
        if (numbers.lastError().isValid())
            fail(QStringLiteral("refused a statement"), numbers.lastError());
        if (records.isEmpty())
            break;
        for (const auto& [number, kind] : records) {
            from = number;
            QSqlQuery texts(db);
            texts.setForwardOnly(true);
            if (!texts.prepare(QStringLiteral("SELECT Datatime, Name FROM List WHERE Bianhao = ?")))
                fail(QStringLiteral("refused a statement"), texts.lastError());
            texts.addBindValue(number);
            const bool read = texts.exec() && texts.next();
            if (read)
                rows.append({ number, kind, texts.value(0).toString(), texts.value(1).toString() });
            else if (texts.lastError().isValid() && !tooBig(texts.lastError()))
                fail(QStringLiteral("refused a statement"), texts.lastError());
        }
    }
    return rows;
}

qint64 HistoryDatabase::newestRecord(const QVector<int>& kinds)
{
    open();
    QStringList marks;
    for (int i = 0; i < kinds.size(); ++i)
        marks << QStringLiteral("?");
    if (marks.isEmpty())
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(
            QStringLiteral("SELECT max(Bianhao) FROM List WHERE ID IN (%1)").arg(marks.join(QLatin1Char(',')))))
        fail(QStringLiteral("refused a statement"), query.lastError());
    for (int kind : kinds)
        query.addBindValue(kind);
    if (!query.exec())
        fail(QStringLiteral("refused a statement"), query.lastError());
    return query.next() ? query.value(0).toLongLong() : 0;
}

void HistoryDatabase::deleteTable(const char* table)
{
    exec(QStringLiteral("DELETE FROM %1").arg(sqlText(table)));
}

void HistoryDatabase::DeleteAll()
{
    deleteTable("List");
}

void HistoryDatabase::DeleteBrightALL()
{
    deleteTable("Bright");
}

void HistoryDatabase::DeleteBright2ALL()
{
    deleteTable("Bright2");
}

void HistoryDatabase::DeleteNormalTimePeriodALL()
{
    deleteTable("NormalTimePeriod");
}

void HistoryDatabase::DeleteSnALL()
{
    deleteTable("Sn");
}

void HistoryDatabase::DeleteSpecialTimePeriodALL()
{
    deleteTable("SpecialTimePeriod");
}

void HistoryDatabase::DeletetimeALL()
{
    deleteTable("SYNtime");
}

void HistoryDatabase::DeleteProgramALL()
{
    deleteTable("Program");
    DeleteFolderFiles(QDir(m_programFolder).filePath(QStringLiteral("temp")));
}

bool HistoryDatabase::DeleteFolderFiles(const QString& path)
{
    // Links are removed as links: nothing outside the folder is followed.
    QDirIterator it(
        path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
    return true;
}
