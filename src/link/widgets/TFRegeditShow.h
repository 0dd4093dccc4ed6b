#pragma once
#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TargetChooserModel;

// Window "FRegeditShow": the target chooser. Shows the chooser model's crosses as a check list
// with the synchronisation offer and hands every click to the model; OK stores the choice and
// rebuilds the animation catalogue for the new targets.
class TFRegeditShow : public QDialog
{
    Q_OBJECT
public:
    TFRegeditShow(TargetChooserModel& model, std::function<void()> getAnimationList, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override; // every way of closing passes here

private:
    void FormShow();
    void CheckListBox1ClickCheck(int row);
    void rg1Click();
    void Button1Click();
    void FormClose();
    void SetEnable(bool enable_temp);
    void refresh();

    QLabel* lbl2; // "SELECT THE CROSSES:"
    QListWidget* CheckListBox1;
    QGroupBox* grp1;
    QLabel* lbl1;
    QGroupBox* rg1;
    QRadioButton *rgYes, *rgNo;
    QLineEdit* edt1;
    QPushButton* Button1;
    QLabel* lbl3; // hidden: the word shown after the master's serial number

    TargetChooserModel& m_model;
    std::function<void()> m_getAnimationList;
    bool m_refreshing = false;
};
