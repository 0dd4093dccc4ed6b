#pragma once
#include <QDialog>

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class SpecialPeriodsModel;

// Window "newTime", the special-periods editor: three on-duty periods, each from a start date
// and time to an end date and time, each of which can be switched off. It shows its model and
// calls it.
class TnewTime : public QDialog
{
    Q_OBJECT
public:
    explicit TnewTime(SpecialPeriodsModel& model, QWidget* parent = nullptr);

    SpecialPeriodsModel& model() { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Button1Click();
    // Chooses a list item for a field by its caption (as a click on it does).
    void chooseFromList(QLineEdit* field, const QString& caption);
    void refresh();
    int editNumber(const QObject* field) const;
    void message(const QString& text);

    std::array<QDateEdit*, 6> DateTimePicker {}; // DateTimePicker1..6
    std::array<QLineEdit*, 12> Edit {}; // Edit1..12
    std::array<QCheckBox*, 3> chk {}; // chk1..3
    QLabel* Label1 = nullptr; // top
    std::array<QLabel*, 3> startLabels {}; // "DATE DEBUT:" (Label2, Label4, Label6)
    std::array<QLabel*, 3> endLabels {}; // "DATE FIN:" (Label3, Label5, Label7)
    QLabel* Label8 = nullptr; // bottom
    QPushButton* Button1 = nullptr;
    QMenu *pm1 = nullptr, *pm2 = nullptr;

    SpecialPeriodsModel& m_model;
    QLineEdit* m_listField = nullptr;
    bool m_refreshing = false;
    bool m_closed = false;
};
