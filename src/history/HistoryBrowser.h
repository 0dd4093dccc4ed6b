#pragma once
#include "history/HistoryDatabase.h"
#include "history/HistoryKind.h"

#include <QAbstractTableModel>

// The history window's list: every record, newest first, in two visible columns (time of the
// send and name); the record number and kind of a row are read through record(). Shows
// nothing until showAll() has read the database, and again nothing after deleteAll().
// Records are read a page at a time, as the list is scrolled to its end (canFetchMore and
// fetchMore), so a long history opens as fast as a short one.
class HistoryBrowser : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int DefaultPageSize = 200;

    explicit HistoryBrowser(HistoryDatabase& db, QObject* parent = nullptr, int pageSize = DefaultPageSize);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Reads the next page. A database that fails here ends the list where it is (readFailed).
    void fetchMore(const QModelIndex& parent) override;

    // ShowAllList: reads the list again from the newest record, one page for a start.
    void showAll();
    // A record was added: the list is read again when it shows the records (once showAll()
    // has read them and until deleteAll()).
    void recordAdded();
    // The titles of the two columns (the current language's "HISTORYTIME" and "HISTORYNAME").
    void setColumnTitles(const QString& time, const QString& name);
    // Empties every table and the files below "temp", in the order the tables depend on each
    // other; the list stays empty until showAll().
    void deleteAll();

    // The record of a row; nullptr outside the rows read so far.
    const HistoryListRow* record(int row) const;
    // The number of the newest record of one kind, 0 when there is none (also among the records
    // not read yet).
    qint64 newestRecordOfKind(HistoryKind kind);

    HistoryDatabase& database() { return m_db; }

signals:
    // A page could not be read (the message names the file and the reason).
    void readFailed(const QString& message);

private:
    HistoryDatabase& m_db;
    int m_pageSize;
    QVector<HistoryListRow> m_rows;
    bool m_loaded = false; // showAll() has read the records
    bool m_more = false; // the last page read was full: there may be older records
    QString m_titles[2];
};
