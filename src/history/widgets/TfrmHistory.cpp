/*
 * Builds a fixed-size dialog over the browser's table model and turns its two buttons into calls
 * on the browser and the restore model. Showing the window leads through showEvent to FormShow,
 * which reads the list, sets the titles and picks a row; btn1Click later sends that row on. The
 * two newest-record methods bypass the table. Browser and restore model are held by reference, so
 * both must outlive the window.
 */
#include "history/widgets/TfrmHistory.h"

#include "kit/HandlerGuard.h"

#include "history/HistoryBrowser.h"
#include "history/HistoryRestore.h"
#include "kit/ControlKind.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

TfrmHistory::TfrmHistory(HistoryBrowser& browser, HistoryRestore& restore, Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_browser(browser)
    , m_restore(restore)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("History"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The width is the table's 437 plus a margin of 8 on each side; the right button ends at 245 +
    // 200 = 445, in line with the table.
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
    // The widths add up to 420 of the table's 437, and the stretched last section takes what is
    // left.
    dbgrd1->setColumnWidth(0, 140);
    dbgrd1->setColumnWidth(1, 280);

    btnBitBtn3 = markControl(new QPushButton(QStringLiteral("Tout effacer"), this), ControlKind::BitBtn, "btnBitBtn3");
    btnBitBtn3->setGeometry(8, 470, 200, 34);
    btn1 = markControl(new QPushButton(QStringLiteral("Restaurer et envoyer"), this), ControlKind::BitBtn, "btn1");
    btn1->setGeometry(245, 470, 200, 34);
    // The keyboard starts on the list: a stray Enter or Space must not empty the history.
    for (QPushButton* b : { btnBitBtn3, btn1 }) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in
        // the list would click one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(dbgrd1, btn1);
    setTabOrder(btn1, btnBitBtn3);

    // Both clicks run through guarded(), which keeps exceptions the handlers don't catch out of
    // Qt's signal code.
    connect(btnBitBtn3, &QPushButton::clicked, this, guarded([this] { btnBitBtn3Click(); }));
    connect(btn1, &QPushButton::clicked, this, guarded([this] { btn1Click(); }));
    // Read errors that arrive as a signal are shown here, apart from those FormShow catches. An
    // unset hook is skipped, since calling an empty std::function throws.
    connect(&m_browser, &HistoryBrowser::readFailed, this, [this](const QString& message) {
        if (m_hooks.errorBox)
            m_hooks.errorBox(message);
    });
}

void TfrmHistory::showEvent(QShowEvent* event)
{
    // The icons come from the desktop's icon theme, whose lookup costs more than the rest of
    // this window; it is done when the window is first shown, not at every start.
    if (btn1->icon().isNull()) {
        // Both icons are set together, so the test on btn1 alone answers for the pair.
        btnBitBtn3->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        btn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    }
    QDialog::showEvent(event);
    // A show event also comes when a minimised window is restored, so the list is read again then
    // too.
    FormShow();
    dbgrd1->setFocus(Qt::OtherFocusReason);
}

void TfrmHistory::FormShow()
{
    try {
        m_browser.showAll();
    } catch (const HistoryDatabaseError& e) {
        if (m_hooks.errorBox)
            m_hooks.errorBox(e.message());
    }
    if (m_hooks.messageText)
        m_browser.setColumnTitles(
            m_hooks.messageText(QStringLiteral("HISTORYTIME")), m_hooks.messageText(QStringLiteral("HISTORYNAME")));
    // A row that is still current after the reading is kept; only without one does the first row
    // become current.
    if (m_browser.rowCount() > 0 && !dbgrd1->currentIndex().isValid())
        dbgrd1->selectRow(0);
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
    // Without a current row the first one is taken. An empty list also passes row 0 on, but then
    // beforeRestore is not called.
    const int row = dbgrd1->currentIndex().isValid() ? dbgrd1->currentIndex().row() : 0;
    if (m_browser.rowCount() > 0 && m_hooks.beforeRestore)
        m_hooks.beforeRestore();
    // Closing is left to the restore model, which gets it as a function; a reason it reports goes
    // to the error box without closing the window here.
    m_restore.restoreAndSend(
        row, [this] { close(); },
        [this](const QString& reason) {
            if (m_hooks.errorBox)
                m_hooks.errorBox(reason);
        });
}

void TfrmHistory::restoreNewestLists()
{
    if (m_hooks.beforeRestore)
        m_hooks.beforeRestore();
    // An exception here skips close(), so the window stays as it was while the error goes to the
    // caller.
    m_restore.restoreNewestLists();
    close();
}

void TfrmHistory::restoreNewest(ProgramList list)
{
    if (m_hooks.beforeRestore)
        m_hooks.beforeRestore();
    m_restore.restoreNewest(list);
    close();
}
