#pragma once
#include <QDialog>

#include <functional>

class MessageTexts;
class PairingModel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Window "RER": the pairing dialog. Three upper-case fields for the serial number, the progress
// of the exchange and OK; it shows a PairingModel and calls it.
class TRER : public QDialog
{
    Q_OBJECT
public:
    explicit TRER(QWidget* parent = nullptr);

    // Hands the model in; the dialog answers its questions with message boxes and the help
    // window (tests replace the hooks after attaching).
    void attach(PairingModel* model, const MessageTexts* texts, QDialog* registerFail = nullptr);
    // The same with the help window made when a pairing first fails.
    void attach(PairingModel* model, const MessageTexts* texts, std::function<QDialog*()> registerFail);
    PairingModel* model() const { return m_model; }

    // Pairing asks for a restart with "Restar" after the message loop.
    bool restarRequested() const;

    QLineEdit* edit1() const { return m_edit[0]; }
    QLineEdit* Edit2() const { return m_edit[1]; }
    QLineEdit* Edit3() const { return m_edit[2]; }
    QPushButton* Button13() const { return m_button13; }
    QProgressBar* ProgressBar1() const { return m_progress; }
    QLabel* Label1() const { return m_label1; }

    void Button13Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void refresh();
    QString message(const QString& key) const;

    PairingModel* m_model = nullptr;
    const MessageTexts* m_texts = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit[3] = {};
    QProgressBar* m_progress = nullptr;
    QPushButton* m_button13 = nullptr;
};
