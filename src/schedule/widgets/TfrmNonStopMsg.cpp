/*
 * Builds and runs the modal warning about the "Non-Stop" box. The constructor lays two explanation
 * panels over the same area, and showWarning() reveals the one that matches the tick, centres the
 * window over its owner and waits for an answer. The window is kept between calls, so
 * showWarning() sets the visible panel anew each time.
 */
#include "schedule/widgets/TfrmNonStopMsg.h"

#include "kit/ControlKind.h"
#include "kit/WrappingCheckBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QFont warningFont(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

void setRed(QWidget* w)
{
    // Works on a copy of the widget's palette and hands it back, so its other colours are kept.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    w->setPalette(p);
}

// A panel with a red explanation above a read-only check box that shows a list row's tick.
QFrame* notePanel(QWidget* parent, const char* name, const char* labelName, const QString& labelText,
    const char* boxName, const QString& boxText, bool ticked, QLabel** label, QCheckBox** box)
{
    // Both panels get this same rectangle, so exactly one of them may be visible at a time. The
    // label and the box are returned through the last two pointers, which must not be null; the
    // panel owns both as their parent.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(8, 36, 635, 88);
    *label = markControl(new QLabel(labelText, panel), ControlKind::RzLabel, labelName);
    (*label)->setGeometry(0, 0, 635, 40);
    (*label)->setWordWrap(true);
    (*label)->setFont(warningFont(14));
    setRed(*label);
    *box = markControl(new WrappingCheckBox(boxText, panel), ControlKind::RzCheckBox, boxName);
    (*box)->setGeometry(0, 44, 635, 44);
    (*box)->setChecked(ticked);
    (*box)->setFont(warningFont(14));
    // The box is made an illustration by letting the mouse pass through it and refusing it the
    // focus. Disabling it would also stop input, but would draw it greyed.
    setRed(*box);
    (*box)->setAttribute(Qt::WA_TransparentForMouseEvents);
    (*box)->setFocusPolicy(Qt::NoFocus);
    return panel;
}

} // namespace

TfrmNonStopMsg::TfrmNonStopMsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmNonStopMsg"));
    setWindowTitle(QStringLiteral("Non-stop"));
    setFixedSize(651, 194);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    lbl1 = markControl(new QLabel(QStringLiteral("Warning:"), this), ControlKind::Label, "lbl1");
    lbl1->setGeometry(8, 6, 635, 26);
    lbl1->setFont(warningFont(20));
    setRed(lbl1);

    Panel1 = notePanel(this, "Panel1", "RzLabel1",
        QStringLiteral("Non-Stop coché : tous les éléments cochés de la liste passent toute la journée."),
        "RzCheckBox1", QStringLiteral("= Entertainment runs during opening hours. "), true, &RzLabel1, &RzCheckBox1);
    Panel2 = notePanel(this, "Panel2", "RzLabel2",
        QStringLiteral("Non-Stop décoché : les heures d'ouverture de chaque jour s'appliquent."), "RzCheckBox2",
        QStringLiteral("=The animation takes place outside opening hours (standby program). This function "
                       "does not delete the animation, To delete it click on the -"),
        false, &RzLabel2, &RzCheckBox2);

    lbl2 = markControl(new QLabel(QStringLiteral("DO NOT SHOW THIS MESSAGE AGAIN"), this), ControlKind::Label, "lbl2");
    lbl2->setGeometry(8, 128, 635, 22);
    lbl2->setAlignment(Qt::AlignCenter);
    lbl2->setFont(warningFont(13));

    btn1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "btn1");
    btn1->setGeometry(220, 156, 100, 30);
    btn2 = markControl(new QPushButton(QStringLiteral("NO"), this), ControlKind::Button, "btn2");
    btn2->setGeometry(330, 156, 100, 30);
    // Escape also ends in reject(), so leaving the window that way counts as "NO".
    connect(btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmNonStopMsg::showWarning(bool ticked)
{
    Panel1->setVisible(ticked);
    Panel2->setVisible(!ticked);
    for (QWidget* w : { static_cast<QWidget*>(lbl1), static_cast<QWidget*>(RzLabel1), static_cast<QWidget*>(RzLabel2) })
        setRed(w);
    // The centre of the owner minus the window's own half size gives the top left corner. For an
    // owner of 660 by 340 at (100, 100) the centre is (429, 269); less (325, 96) this gives (104,
    // 173). Without a parent Qt chooses the place.
    if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}
