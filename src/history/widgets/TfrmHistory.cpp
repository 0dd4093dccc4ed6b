#include "history/widgets/TfrmHistory.h"

#include "history/HistoryBrowser.h"
#include "kit/ControlKind.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

TfrmHistory::TfrmHistory(HistoryBrowser& browser, RestoreTarget& target, Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_browser(browser)
    , m_target(target)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Historique"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(453, 515);

    dbgrd1 = new QTableView(this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setGeometry(8, 8, 437, 450);
    dbgrd1->setModel(&m_browser);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrd1->verticalHeader()->hide();
    dbgrd1->horizontalHeader()->setStretchLastSection(true);
    dbgrd1->setColumnWidth(0, 140);
    dbgrd1->setColumnWidth(1, 280);

    btnBitBtn3 = markControl(new QPushButton(QStringLiteral("Tout effacer"), this), ControlKind::BitBtn, "btnBitBtn3");
    btnBitBtn3->setGeometry(8, 470, 200, 34);
    btn1 = markControl(new QPushButton(QStringLiteral("Restaurer et envoyer"), this), ControlKind::BitBtn, "btn1");
    btn1->setGeometry(245, 470, 200, 34);

    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    Button3 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3->setObjectName(QStringLiteral("Button3"));
    for (QPushButton* hidden : { Button1, Button2, Button3 })
        hidden->hide();

    connect(btnBitBtn3, &QPushButton::clicked, this, &TfrmHistory::btnBitBtn3Click);
    connect(btn1, &QPushButton::clicked, this, &TfrmHistory::btn1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmHistory::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmHistory::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmHistory::Button3Click);
}

void TfrmHistory::showEvent(QShowEvent* event)
{
    // The icons come from the desktop's icon theme, whose lookup costs more than the rest of
    // this window; it is done when the window is first shown, not at every start.
    if (btn1->icon().isNull()) {
        btnBitBtn3->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        btn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    }
    QDialog::showEvent(event);
    FormShow();
}

void TfrmHistory::FormShow()
{
    try {
        m_browser.showAll();
    } catch (const HistoryDatabaseError& e) {
        if (m_hooks.errorBox)
            m_hooks.errorBox(e.message());
    }
    SysopenHistory.openFlog = false;
    if (m_hooks.messageText)
        m_browser.setColumnTitles(
            m_hooks.messageText(QStringLiteral("HISTORYTIME")), m_hooks.messageText(QStringLiteral("HISTORYNAME")));
    if (m_browser.rowCount() > 0 && !dbgrd1->currentIndex().isValid())
        dbgrd1->selectRow(0);
}

void TfrmHistory::GetdateFromAccess(qint64 bianhao, int id)
{
    SysopenHistory = restoreRecord(m_browser.database(), bianhao, id, m_target);
}

void TfrmHistory::btnBitBtn3Click()
{
    try {
        m_browser.deleteAll();
    } catch (const HistoryDatabaseError& e) {
        if (m_hooks.errorBox)
            m_hooks.errorBox(e.message());
    }
}

void TfrmHistory::btn1Click()
{
    const int row = dbgrd1->currentIndex().isValid() ? dbgrd1->currentIndex().row() : 0;
    const HistoryListRow* record = m_browser.record(row);
    if (!record)
        return;
    if (m_hooks.forceTargetChooser)
        m_hooks.forceTargetChooser();
    const qint64 bianhao = record->Bianhao;
    const int kind = record->ID;
    try {
        GetdateFromAccess(bianhao, kind);
        close();
        if (m_hooks.sendRestored)
            m_hooks.sendRestored(SysopenHistory.Style);
    } catch (const std::exception&) {
        // A record that cannot be brought back sends nothing; the window stays as it is.
    }
}

// Restores the newest record of a kind without a send; clearOtherList 0 or 1 clears that list
// first when it has rows, -1 clears nothing.
void TfrmHistory::restoreNewest(int kind, int clearOtherList)
{
    const int row = m_browser.newestRowOfKind(kind);
    if (row < 0)
        return;
    const qint64 bianhao = m_browser.record(row)->Bianhao;
    if (clearOtherList >= 0)
        m_target.clearList(clearOtherList);
    GetdateFromAccess(bianhao, kind);
}

void TfrmHistory::Button1Click()
{
    m_browser.showAll();
    const int normal = m_browser.newestRowOfKind(4);
    const int special = m_browser.newestRowOfKind(5);
    const qint64 normalRecord = normal >= 0 ? m_browser.record(normal)->Bianhao : 0;
    const qint64 specialRecord = special >= 0 ? m_browser.record(special)->Bianhao : 0;
    if (normalRecord)
        GetdateFromAccess(normalRecord, 4);
    if (specialRecord)
        GetdateFromAccess(specialRecord, 5);
    close();
}

void TfrmHistory::Button2Click()
{
    m_browser.showAll();
    restoreNewest(4, 1);
    close();
}

void TfrmHistory::Button3Click()
{
    m_browser.showAll();
    restoreNewest(5, 0);
    close();
}
