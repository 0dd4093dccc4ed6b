#pragma once
#include "history/SendHistory.h"

#include <QDialog>

#include <functional>

class HistoryBrowser;
class QPushButton;
class QTableView;

// Window "frmHistory": the list of sends, newest first, with delete-all and restore-and-send,
// and three hidden buttons that restore the newest program records without a send (pressed by
// the copy-data commands of other programs). The list and the database are the browser's; the
// restore goes to the target the main window hands in.
class TfrmHistory : public QDialog
{
    Q_OBJECT
public:
    // What the window needs from the rest of the program.
    struct Hooks {
        std::function<QString(const QString& name)> messageText; // MessageTexts of the language
        std::function<void()> forceTargetChooser; // TargetChooserForced := true
        std::function<void(int style)> sendRestored; // press the send of a record kind
        std::function<void(const QString& text)> errorBox; // the application's error handler
    };

    TfrmHistory(HistoryBrowser& browser, RestoreTarget& target, Hooks hooks, QWidget* parent = nullptr);

    QTableView* dbgrd1;
    QPushButton* btnBitBtn3; // delete all
    QPushButton* btn1; // restore and send
    QPushButton *Button1, *Button2, *Button3; // hidden: the copy-data restores

    OpenHistory SysopenHistory;

    void FormShow();
    void GetdateFromAccess(qint64 bianhao, int id);
    void btnBitBtn3Click();
    void btn1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restoreNewest(int kind, int clearOtherList);

    HistoryBrowser& m_browser;
    RestoreTarget& m_target;
    Hooks m_hooks;
};
