#pragma once
#include <QDialog>

#include <array>

class BrightnessDialogModel;
class MessageTexts;
class SendCommands;
class QLabel;
class QTextEdit;
class QPushButton;
class QStackedWidget;

// Window "frmNewBright", the brightness dialog: four picture buttons (automatic, low, normal,
// high), "OK", and below them a notice in the user's language offering a free brightness
// calibration with a link to the maker's after-sales page. It shows its model and calls it.
class TfrmNewBright : public QDialog
{
    Q_OBJECT
public:
    // "OK" of a dialog the brightness menu entry opened sends the brightness through `commands`;
    // the texts say it when the notice's link cannot be opened.
    TfrmNewBright(
        BrightnessDialogModel& model, const MessageTexts& texts, SendCommands& commands, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void Button1Click();
    // The glyphs: the chosen button bright, the others plain.
    void BitmapSeltct(int flag);
    void refresh();

    std::array<QPushButton*, 4> btn {}; // btn7..btn10
    QPushButton* Button1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    std::array<QTextEdit*, 4> Memo {}; // Memo1..Memo4
    std::array<QLabel*, 4> lbl {}; // lbl1..lbl4

    BrightnessDialogModel& m_model;
    const MessageTexts& m_texts;
    SendCommands& m_commands;
    bool m_closed = false;
    QString m_maker; // the maker the notices name, as last shown
    bool m_stale = true; // the model changed while the window was hidden
};
