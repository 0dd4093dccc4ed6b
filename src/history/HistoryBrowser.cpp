#include "history/HistoryBrowser.h"

HistoryBrowser::HistoryBrowser(HistoryDatabase& db, QObject* parent, int pageSize)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_pageSize(qMax(1, pageSize))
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

bool HistoryBrowser::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void HistoryBrowser::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<HistoryListRow> page;
    try {
        page = m_db.listPage(m_rows.isEmpty() ? 0 : m_rows.constLast().Bianhao, m_pageSize);
    } catch (const HistoryDatabaseError& e) {
        // Called by the view while it lays out: the error cannot go up from here.
        m_more = false;
        emit readFailed(e.message());
        return;
    }
    m_more = page.size() == m_pageSize;
    if (page.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}

void HistoryBrowser::showAll()
{
    QVector<HistoryListRow> rows = m_db.listPage(0, m_pageSize);
    beginResetModel();
    m_more = rows.size() == m_pageSize;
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
    beginResetModel();
    m_rows.clear();
    m_loaded = false;
    m_more = false;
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

const HistoryListRow* HistoryBrowser::record(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

qint64 HistoryBrowser::newestRecordOfKind(HistoryKind kind)
{
    return m_db.newestRecord({ static_cast<int>(kind) });
}
