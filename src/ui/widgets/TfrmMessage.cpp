/*
 * Shows a frameless warning with two sample check boxes and reports whether OK closed it.
 * showWarning repaints the heading red, fits the layout to the text, centres the window on the
 * main window and waits in exec. The fitting runs again in showEvent, so a plain show() also gets
 * the right height.
 */
#include "ui/widgets/TfrmMessage.h"

#include "kit/ControlKind.h"
#include "kit/WrappingCheckBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

QFont warningFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(18);
    f.setBold(true);
    return f;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    // The palette is changed as a copy and set back, since palette() gives read-only access. Both
    // text roles are set so that the colour does not depend on which one the control draws with.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

} // namespace

TfrmMessage::TfrmMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(651, 168);
    setAutoFillBackground(true);

    lbl1 = markControl(new QLabel(QStringLiteral("Warning:"), this), ControlKind::Label, "lbl1");
    lbl1->setGeometry(8, 4, 635, 22);
    lbl1->setFont(warningFont());
    setTextColour(lbl1, Qt::red);

    // Read-only check boxes: they only show what a ticked and an unticked row mean.
    RzCheckBox1 = markControl(new QCheckBox(QStringLiteral("= Entertainment runs during opening hours. "), this),
        ControlKind::RzCheckBox, "RzCheckBox1");
    RzCheckBox1->setGeometry(8, 28, 635, 24);
    RzCheckBox1->setChecked(true);
    RzCheckBox2 = markControl(
        new WrappingCheckBox(QStringLiteral("=The animation takes place outside opening hours (standby program). This "
                                            "function does not delete the animation, To delete it click on the -"),
            this),
        ControlKind::RzCheckBox, "RzCheckBox2");
    RzCheckBox2->setGeometry(8, 54, 635, 50);
    RzCheckBox2->setChecked(false);
    for (QCheckBox* box : { RzCheckBox1, RzCheckBox2 }) {
        box->setFont(warningFont());
        // Without mouse and focus the ticks cannot be changed by the user, yet the boxes stay
        // enabled and keep their red text instead of the greyed look of a disabled control.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        setTextColour(box, Qt::red);
    }
    lbl2 = markControl(new QLabel(QStringLiteral("DO NOT SHOW THIS MESSAGE AGAIN"), this), ControlKind::Label, "lbl2");
    lbl2->setGeometry(8, 106, 635, 20);
    lbl2->setAlignment(Qt::AlignCenter);
    QFont bold = lbl2->font();
    bold.setBold(true);
    lbl2->setFont(bold);

    btn1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "btn1");
    btn1->setGeometry(220, 132, 100, 30);
    btn2 = markControl(new QPushButton(QStringLiteral("NO"), this), ControlKind::Button, "btn2");
    btn2->setGeometry(330, 132, 100, 30);
    connect(btn1, &QPushButton::clicked, this, &TfrmMessage::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMessage::btn1Click()
{
    accept();
}

void TfrmMessage::fitWarningText()
{
    // A translated explanation may need a line more than the built-in one: the window grows
    // so that nothing of it is cut.
    const int width = RzCheckBox2->width();
    // The height never falls below the 50 pixels of the built-in layout, so a short text does not
    // shrink the window.
    RzCheckBox2->resize(width, qMax(50, RzCheckBox2->heightForWidth(width)));
    // bottom() is y + height - 1. With the built-in height, 54 + 50 - 1 + 3 gives 106, the label's
    // original place; the buttons then come to 132 and the window to 168. A text 75 high moves
    // these to 131, 157 and 193.
    const int below = RzCheckBox2->geometry().bottom() + 3;
    lbl2->move(lbl2->x(), below);
    btn1->move(btn1->x(), below + 26);
    btn2->move(btn2->x(), below + 26);
    setFixedSize(651, below + 62);
}

void TfrmMessage::showEvent(QShowEvent* event)
{
    fitWarningText();
    QDialog::showEvent(event);
}

bool TfrmMessage::showWarning()
{
    setTextColour(lbl1, QColor(255, 0, 0));
    fitWarningText(); // before centring: the height may change
    // Centred on the main window.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent there is nothing to centre on, and the placing is left to Qt.
    if (main)
        move(main->geometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}
