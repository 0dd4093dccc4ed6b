#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

class AnimationPicker;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMovie;
class QPushButton;
class QRadioButton;
class QSlider;

// Window "frmAnimationFlash": the animation picker over its model. A left-button press on the
// main window's animation button opens it modally; the button's own click then does not run.
class TfrmAnimationFlash : public QDialog
{
    Q_OBJECT
public:
    // The picker's texts in the language in force: the main window's that it repeats, and its own.
    struct Texts {
        QString staticCaption, speedCaption, stopCaption; // Pstatic, pnl8, pnl9
        QStringList yesNo; // rg1's two items
        QString okCaption; // lbl5
        QString limitMessage; // lbl9
        QString randomCaption, randomText; // the random-play question
        QString caption, classicHeading, specificHeading; // from the language file
        QString programTitle; // the caption of the limit message, a plain message of the program
    };

    explicit TfrmAnimationFlash(QWidget* parent = nullptr);

    void attach(AnimationPicker& picker, std::function<Texts()> texts);
    // Opens the picker on a left-button press on `button`, centred on `owner`.
    void watchButton(QPushButton* button, QWidget* owner);
    // Shows the picker modal, centred on `owner`; false when no picker model is attached.
    bool openCentredOn(QWidget* owner);

    void FormShow();
    void btnOkClick();

private:
    QGroupBox *cxgrpbxA, *cxgrpbxB, *Pstatic, *pnlSpeed, *pnlStop;
    QLabel *imgGif, *Panel1, *Panel2;
    QRadioButton *rgYes, *rgNo; // rg1
    QSlider *trckbrSpeed, *trckbrstop;
    QPushButton* btnOk;
    QListWidget *ListView1, *ListView2; // "Classic" (random-capable) and "Specific"
    QMovie* gif;

    void SetVCLProperties();
    void fillLists();
    void refresh(); // ticks, colours and the selected entry's controls from the model
    void showPreview();
    void itemChanged(QListWidgetItem* item);
    void itemClicked(QListWidgetItem* item);

    AnimationPicker* m_picker = nullptr;
    std::function<Texts()> m_texts;
    QString m_programTitle;
    bool m_syncing = false;
};
