#pragma once
#include "core/ProgramList.h"

#include <QDialog>

#include <functional>

class HistoryBrowser;
class HistoryRestore;
class QPushButton;
class QTableView;

// Window "frmHistory": the list of sends, newest first, with delete-all and restore-and-send.
// The list and the database are the browser's, the restores the restore model's; the window
// shows them and closes after a restore.
class TfrmHistory : public QDialog
{
    Q_OBJECT
public:
    // What the window needs from the rest of the program.
    struct Hooks {
        std::function<QString(const QString& name)> messageText; // MessageTexts of the language
        std::function<void(const QString& text)> errorBox; // the application's error handler
        // Called before a record is restored: a preview run of the lists must not play on
        // while they are replaced.
        std::function<void()> beforeRestore;
    };

    TfrmHistory(HistoryBrowser& browser, HistoryRestore& restore, Hooks hooks, QWidget* parent = nullptr);

    // The copy-data commands of other programs: the newest list records are restored without a
    // send and the window closes. Errors reach the caller.
    void restoreNewestLists();
    void restoreNewest(ProgramList list);

    void FormShow();
    void btnBitBtn3Click(); // delete all
    void btn1Click(); // restore and send the selected record

protected:
    void showEvent(QShowEvent* event) override;

private:
    HistoryBrowser& m_browser;
    HistoryRestore& m_restore;
    Hooks m_hooks;
    QTableView* dbgrd1;
    QPushButton* btnBitBtn3; // delete all
    QPushButton* btn1; // restore and send
};
