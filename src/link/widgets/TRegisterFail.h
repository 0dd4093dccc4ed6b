#pragma once
#include <QDialog>

class Settings;
class QFrame;
class QLabel;
class QPlainTextEdit;

// Window "RegisterFail": the help shown when a cross does not answer its pairing. Four stacked
// panels (French, English, Dutch, Italian) with advice and a link that opens a mail to the
// after-sales address; the language of the settings picks the panel.
class TRegisterFail : public QDialog
{
    Q_OBJECT
public:
    // `settings` hold the after-sales address and the current language.
    explicit TRegisterFail(const Settings& settings, QWidget* parent = nullptr);
    // Where the language and the after-sales address are read (default: the program's settings).

    QFrame* panel(int index) const { return m_pnl[index]; } // pnl1..pnl4
    QPlainTextEdit* memo(int index) const { return m_memo[index]; }
    QLabel* link(int index) const { return m_link[index]; }

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updatePanels();
    void openMail();
    QString afterSalesAddress() const;

    const Settings& m_settings;
    QFrame* m_pnl[4] = {};
    QPlainTextEdit* m_memo[4] = {};
    QLabel* m_link[4] = {};
    int m_panel = 0; // the one panel shown
};
