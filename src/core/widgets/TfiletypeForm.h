#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class ProgramLists;
class AnimationCatalogue;

// Window "filetypeForm", never shown: it shows the kind names (ComboBox1, translated as the
// window texts hold them for the lists model) and the animation names of the catalogue
// (ComboBox2) for the add operation of the lists model.
class TfiletypeForm : public QDialog
{
    Q_OBJECT
public:
    TfiletypeForm(ProgramLists& lists, AnimationCatalogue& catalogue, QWidget* parent = nullptr);

public slots:
    void Button1Click();
    void ComboBox1Change();
    void ComboBox2Change();

private:
    void reloadAnimationNames();

    QComboBox* ComboBox1 = nullptr; // kinds, by kind index
    QComboBox* ComboBox2 = nullptr; // animations, index + 1 is the content code
    QLineEdit* Edit1 = nullptr; // base name of the last text row
    QPushButton* Button1 = nullptr;

    ProgramLists& m_lists;
    AnimationCatalogue& m_catalogue;
};
