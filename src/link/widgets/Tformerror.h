#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class CommStatus;
class MessageTexts;
class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;
class QGroupBox;
class QTreeWidget;

// Window "formerror": the communication status shown while the program talks to the crosses.
// It draws CommStatus (status line, progress, help panel, OK button) and closes only through
// the status's close gate, so an operation in progress keeps it up.
class Settings;

class Tformerror : public QDialog
{
    Q_OBJECT
public:
    // The settings give the language of the help panel and the support address; the texts say
    // it when the support mail cannot be opened.
    Tformerror(CommStatus& status, const Settings& settings, const MessageTexts& texts, QWidget* parent = nullptr);

    CommStatus& status() { return m_status; }
    void Button1Click();
    void reject() override; // Esc goes through the close gate like the close box

    // The help panel's language sub-panels pnl1..pnl4 (French, English, Dutch, Italian).
    QFrame* helpSubPanel(int index) const { return m_sub[index]; }
    // The rows of the send that were left out (one line per row: cross, row, picture).
    QTreeWidget* skippedRows() const { return m_lvSkipped; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void FormShow();
    void refresh();
    void refreshSkippedRows();
    // The bar is drawn at most every BarPaintIntervalMs: a send sets it after every frame.
    void scheduleBarPaint();
    void paintBar();
    void updateSubPanels();
    void openMail();

    CommStatus& m_status;
    const Settings& m_settings;
    const MessageTexts& m_texts;
    QLabel* m_label1 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QPushButton* m_button1 = nullptr;
    QFrame* m_panel1 = nullptr;
    QGroupBox* m_gbSkipped = nullptr;
    QTreeWidget* m_lvSkipped = nullptr;
    QFrame* m_sub[4] = {};
    QLabel* m_mail[4] = {};
    int m_subPanel = 0; // the one help panel shown (pnl1 to pnl4)
    static constexpr int BarPaintIntervalMs = 100;
    QTimer m_barPaint; // a held-back drawing of the bar
    QElapsedTimer m_sinceBarPaint;
};
