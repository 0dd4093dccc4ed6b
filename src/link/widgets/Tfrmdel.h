#pragma once
#include <QDialog>

class CrossDeletion;
class QLabel;
class QListWidget;
class QPushButton;

// Window "frmdel": the paired crosses, several selectable, and "Del" that deletes the selected
// ones; closing it with none left resets the pairing state. A double click on the invisible
// area at the bottom right sends the broadcast A4.
class Tfrmdel : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmdel(QWidget* parent = nullptr);
    void attach(CrossDeletion* model);

protected:
    void showEvent(QShowEvent* event) override;
    // Every close (close box, Esc) runs FormClose.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Button1Click();
    void img1DblClick();
    void refresh();

    CrossDeletion* m_model = nullptr;
    QListWidget* m_lv1 = nullptr;
    QPushButton* m_button1 = nullptr;
    QLabel* m_img1 = nullptr;
};
