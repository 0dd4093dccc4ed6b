#pragma once
#include <QDialog>

#include <array>

class MessageTexts;
class OpeningHoursModel;
class SendCommands;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TfrmNonStopMsg;

// Window "timeForm", the opening-hours editor: for each day two opening periods picked from
// hour and minute lists, the master "Non-Stop" box and the daily switch-off and switch-on.
// It shows its model and calls it; the model holds every value.
class TtimeForm : public QDialog
{
    Q_OBJECT
public:
    // "Valider" of an editor the opening-hours menu entry opened sends the hours through `commands`.
    TtimeForm(OpeningHoursModel& model, const MessageTexts& texts, SendCommands& commands, QWidget* parent = nullptr);

    OpeningHoursModel& model() { return m_model; }
    // The non-stop warning window (made after this one at start-up).
    void setWarningWindow(TfrmNonStopMsg* warning) { m_warning = warning; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Button9Click();
    void btn1Click();
    void refresh();
    QMenu* listOf(QLineEdit* field) const;
    void applyChoice(QLineEdit* field, QAction* item);
    void focusNextOfDay(int number);

    std::array<QLabel*, 7> dayLabels {}; // Label1..Label7
    std::array<QLineEdit*, 56> Edit {}; // Edit1..Edit56 at 0..55
    std::array<QCheckBox*, 7> CheckBox {}; // hidden day boxes CheckBox1..7
    QCheckBox* chk_Main_Non_Stop = nullptr;
    QCheckBox* chk1 = nullptr;
    QLineEdit *edt1 = nullptr, *edt2 = nullptr, *rzdt1 = nullptr, *rzdt2 = nullptr;
    QLabel* lbl1 = nullptr; // before the switch-on time
    QPushButton *Button9 = nullptr, *btn1 = nullptr, *Button8 = nullptr;
    QMenu *pm1 = nullptr, *pm2 = nullptr, *pm3 = nullptr, *pm4 = nullptr, *pm5 = nullptr, *pm6 = nullptr;

    OpeningHoursModel& m_model;
    SendCommands& m_commands;
    const MessageTexts& m_texts;
    TfrmNonStopMsg* m_warning = nullptr;
    QLineEdit* m_listField = nullptr; // the field whose list is open
    bool m_refreshing = false;
    bool m_closed = false;
};
