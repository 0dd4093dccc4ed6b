#pragma once
#include <QDialog>

#include <functional>

class CommPort;
class QFrame;
class QLabel;

// Window "frmPortErr": tells the user that the transmitter's driver is not installed
// properly (the port could not be opened) and links to the FAQ document.
class TfrmPortErr : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPortErr(QWidget *parent = nullptr);
    // Listens to the given port's open failures (the program: the process-wide port).
    explicit TfrmPortErr(CommPort &port, QWidget *parent = nullptr);

    // What a click on a link runs; by default the main window's FAQ menu command.
    void setFaqCommand(std::function<void()> command) { m_faqCommand = std::move(command); }
    void lbl3Click();
    // Shows the window without a modal wait, on top (the pairing dialog is put on top again).
    void showForPortFailure();

    QFrame *languagePanel(const char *name) const; // "pnl1".."pnl4"
    QLabel *link(const char *name) const;          // "lbl1".."lbl4"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void updatePanels();

    QFrame *m_pnl[4] = {};   // in stacking order: English, French, Dutch, Italian
    bool m_shown[4] = {true, true, true, true};
    std::function<void()> m_faqCommand;
};
