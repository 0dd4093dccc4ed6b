#pragma once
#include <QDialog>

#include <array>

class BrightnessModel;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Window "brightform", the brightness model's window. The program never shows it: the model
// (BrightnessModel) holds the mode and level of the active list; the window mirrors it so that
// its texts are translated with the others.
class Tbrightform : public QDialog
{
    Q_OBJECT
public:
    explicit Tbrightform(BrightnessModel& model, QWidget* parent = nullptr);

    BrightnessModel& model() { return m_model; }

private:
    void Button1Click();
    void refresh();

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    std::array<QRadioButton*, 5> RadioButton {}; // RadioButton1..5
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    BrightnessModel& m_model;
    bool m_refreshing = false;
};
