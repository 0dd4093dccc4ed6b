#pragma once
#include "history/HistoryDatabase.h"
#include "history/HistoryKind.h"

#include <QAbstractTableModel>

// The history window's list: every record, newest first, in two visible columns (time of the
// send and name); the record number and kind of a row are read through record(). Shows
// nothing until showAll() has read the database, and again nothing after deleteAll().
class HistoryBrowser : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit HistoryBrowser(HistoryDatabase& db, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // ShowAllList: re-reads every record.
    void showAll();
    // A record was added: the list is read again when it shows the records (once showAll()
    // has read them and until deleteAll()).
    void recordAdded();
    // The titles of the two columns (the current language's "HISTORYTIME" and "HISTORYNAME").
    void setColumnTitles(const QString& time, const QString& name);
    // Empties every table and the files below "temp", in the order the tables depend on each
    // other; the list stays empty until showAll().
    void deleteAll();

    // The record of a row; nullptr outside the list.
    const HistoryListRow* record(int row) const;
    // The newest record of one kind in the list, -1 when there is none.
    int newestRowOfKind(HistoryKind kind) const;

    HistoryDatabase& database() { return m_db; }

private:
    HistoryDatabase& m_db;
    QVector<HistoryListRow> m_rows;
    bool m_loaded = false; // showAll() has read the records
    QString m_titles[2];
};
