/*
 * Asks one question with two buttons and answers through the dialog result: Button1 accepts,
 * Button2 rejects. The frame is gone, so a sunken white panel draws the border and background.
 * Each showing runs FormShow, which measures the question and centres it.
 */
#include "ui/widgets/TfrmAskOpen.h"

#include "kit/ControlKind.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TfrmAskOpen::TfrmAskOpen(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAskOpen"));
    setWindowTitle(QStringLiteral("Programme"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(384, 177);

    auto* panel = new QFrame(this);
    panel->setGeometry(0, 0, 384, 177);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);

    lblzhta1 = markControl(
        new QLabel(QString::fromUtf8("是要打开一个普通节目还是一个特殊节目？"), panel), ControlKind::Label, "lblzhta1");
    lblzhta1->move(20, 24);
    lblzhta1->adjustSize();
    Button1 = markControl(
        new QPushButton(QStringLiteral("CREER UN NOUVEAU PROGRAMME"), panel), ControlKind::Button, "Button1");
    Button1->setGeometry(59, 61, 265, 25);
    Button2 = markControl(
        new QPushButton(QStringLiteral("CREER UN PROGRAMME DE GARDE"), panel), ControlKind::Button, "Button2");
    Button2->setGeometry(59, 92, 265, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // Escape also ends a QDialog with reject, so it gives the caller the same result as Button2.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAskOpen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAskOpen::FormShow()
{
    // The text is measured again before centring, because a changed text or font changes its
    // width: a label 184 wide lands at (384 - 184) / 2 = 100.
    lblzhta1->adjustSize();
    lblzhta1->move((width() - lblzhta1->width()) / 2, lblzhta1->y());
}
