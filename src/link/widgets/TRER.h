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

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Button13Click();
    void refresh();
    QString message(const QString& key) const;

    PairingModel* m_model = nullptr;
    const MessageTexts* m_texts = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit[3] = {};
    QProgressBar* m_progress = nullptr;
    QPushButton* m_button13 = nullptr;
};
