/*
 * Serves the history list to views from an in-memory copy of the database rows. Views and record()
 * read only that copy, so a database change shows after showAll() runs again; recordAdded() does
 * this only once the list has been loaded.
 */
#include "history/HistoryBrowser.h"

HistoryBrowser::HistoryBrowser(HistoryDatabase& db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_titles { QStringLiteral("Datatime"), QStringLiteral("Name") }
{
}

int HistoryBrowser::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int HistoryBrowser::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant HistoryBrowser::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const HistoryListRow& row = m_rows.at(index.row());
    return index.column() == 0 ? row.Datatime : row.Name;
}

QVariant HistoryBrowser::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titles[section];
}

void HistoryBrowser::showAll()
{
    // Read before the reset begins: listAll() can throw, and the old rows then stay with no reset
    // left open.
    QVector<HistoryListRow> rows = m_db.listAll();
    beginResetModel();
    m_rows = std::move(rows);
    m_loaded = true;
    endResetModel();
}

void HistoryBrowser::recordAdded()
{
    if (m_loaded)
        showAll();
}

void HistoryBrowser::setColumnTitles(const QString& time, const QString& name)
{
    m_titles[0] = time;
    m_titles[1] = name;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void HistoryBrowser::deleteAll()
{
    // The list is emptied first, so it shows nothing even if a delete below throws; tables already
    // emptied by then stay empty.
    beginResetModel();
    m_rows.clear();
    m_loaded = false;
    endResetModel();
    m_db.DeleteAll();
    m_db.DeleteBrightALL();
    m_db.DeleteBright2ALL();
    m_db.DeleteNormalTimePeriodALL();
    m_db.DeleteSnALL();
    m_db.DeleteSpecialTimePeriodALL();
    m_db.DeletetimeALL();
    m_db.DeleteProgramALL();
}

// The pointer leads into m_rows and is valid only until the next showAll() or deleteAll().
const HistoryListRow* HistoryBrowser::record(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int HistoryBrowser::newestRowOfKind(HistoryKind kind) const
{
    // Rows are newest first: the first match is the newest.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).ID == static_cast<int>(kind))
            return i;
    return -1;
}
