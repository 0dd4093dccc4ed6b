#pragma once
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVector>

#include <array>
#include <stdexcept>

// A statement of the history database that failed: the file is missing and cannot be made,
// is damaged, or is held by another program longer than the wait allows. what() names the
// file and the database's reason.
class HistoryDatabaseError : public std::runtime_error
{
public:
    explicit HistoryDatabaseError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The serial numbers of one history record, in the order they were stored.
struct SnStruct {
    static constexpr int Capacity = 101;
    std::array<QString, Capacity> Sn;
    std::array<bool, Capacity> SnSelect {};
    std::array<bool, Capacity> Master {};
    qint32 total = 0;
};

// The stored opening hours of a record: only time1 (a weekly schedule text) is used.
struct TimePeriod {
    QString time1, time2, time3, time4, time5, time6, time7, NonStop, StopTime;
    bool Checked = false;
};

// One line of the history list.
struct HistoryListRow {
    qint64 Bianhao = 0; // record number
    int ID = 0; // kind: 0 clock, 1 brightness, 2 opening hours, 3 special periods, 4/5 lists
    QString Datatime; // "yyyy-MM-dd HH:mm:ss"
    QString Name;
};

// The history of sends: an SQLite file "history.mdb" in the program folder with the tables
// List, Bright, Bright2, NormalTimePeriod, SpecialTimePeriod, Program, Sn and SYNtime (their
// columns in the order readers rely on). A missing file is created with its tables; a damaged
// file is reported and left untouched. Every statement binds its values. A file another
// program holds is waited for briefly, then reported. A field longer than any the program
// writes is never read: the list leaves its record out, and reading the record fails.
class HistoryDatabase
{
public:
    // The database file of a program folder.
    static QString fileNameIn(const QString& programFolder);

    explicit HistoryDatabase(const QString& programFolder, int busyWaitMs = 2000);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    QString fileName() const { return m_fileName; }
    QString programFolder() const { return m_programFolder; }

    // The inserts of one send go into one transaction: begin, the inserts, commit. A send that
    // fails half-way rolls back, so no record is left without its rows.
    void beginSend();
    void commitSend();
    void rollbackSend();

    // --- inserts ----------------------------------------------------------------------
    // Adds the List row (apostrophes removed from the name) and gives its record number.
    qint64 InsertList(int kind, const QString& datatime, const QString& name);
    void InsertBright(qint64 id, const QString& bright, const QString& brightAuto);
    void InsertBright2(qint64 id, const QString& bright, const QString& brightAuto);
    void InsertNormalTimePeriod(qint64 id, const QString& time1);
    void InsertSpecialTimePeriod(qint64 id, const QString& time1);
    void InsertProgram(qint64 id, const QString& path);
    void InsertSn(qint64 id, const QString& sn, bool snSelect, bool master);
    void InserttimeField(qint64 id, const QDateTime& when);

    // --- reads (empty results as the history window expects them) ----------------------
    QString GetBright(qint64 id); // "level,mode"; "," when the record has no row
    QString GetBright2(qint64 id); // the same for the special list
    TimePeriod GetNormalTimePeriod(qint64 id); // the last row wins
    QString GetSpecialTimePeriod(qint64 id);
    QString GetProgram(qint64 id);
    QDateTime GettimeField(qint64 id); // invalid when the record has no row
    SnStruct GetSn(qint64 id);

    // Every record, newest first.
    QVector<HistoryListRow> listAll();
    // One page of the list: at most `count` records older than record number `below` (0: from
    // the newest on), newest first. A record with a field longer than the program writes is
    // left out without being read.
    QVector<HistoryListRow> listPage(qint64 below, int count);
    // The newest record of one of the kinds given, or 0 when there is none.
    qint64 newestRecord(const QVector<int>& kinds);

    // --- deletes ------------------------------------------------------------------------
    void DeleteAll(); // List
    void DeleteBrightALL();
    void DeleteBright2ALL();
    void DeleteNormalTimePeriodALL();
    void DeleteSnALL();
    void DeleteSpecialTimePeriodALL();
    void DeletetimeALL();
    void DeleteProgramALL(); // Program, then every file below "temp" of the program folder

    // Deletes every file in a folder and its sub-folders; the folders stay. Always true.
    static bool DeleteFolderFiles(const QString& path);

    // The format of List.Datatime.
    static QString listTime(const QDateTime& when);

private:
    void open();
    void createTables();
    void exec(const QString& statement, const QVariantList& values = {});
    QVector<HistoryListRow> listPageSkippingLongFields(qint64 below, int count);
    void deleteTable(const char* table);
    QSqlQuery recordRows(const char* table, qint64 id);
    QString firstText(const char* table, int column, qint64 id);
    void failOnReadError(const QSqlQuery& query) const;
    QString bright(const char* table, qint64 id);
    [[noreturn]] void fail(const QString& what, const QString& reason) const;
    // The engine's error, with the missing room named when the disk is full or the file-size
    // limit is reached.
    [[noreturn]] void fail(const QString& what, const QSqlError& error) const;

    QString m_programFolder;
    QString m_fileName;
    QString m_connection;
    int m_busyWaitMs;
    bool m_open = false;
    bool m_connected = false; // the connection was added (it stays until destruction)
};
