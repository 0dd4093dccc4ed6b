/*
 * Keeps the widgets a plain view of the chooser model. Showing the dialog loads the model, and
 * refresh() copies its state into the list and the radio buttons; a tick goes to the model, and
 * refresh() then reads back the outcome. m_refreshing stops the list's own change signals from
 * being taken for ticks during that copy. OK confirms first and then leaves through done(), which
 * closes the model on that path as well as on a cancel.
 */
#include "link/widgets/TFRegeditShow.h"

#include "kit/ControlKind.h"
#include "link/send/TargetChoice.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

TFRegeditShow::TFRegeditShow(TargetChooserModel& model, std::function<void()> getAnimationList, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_getAnimationList(std::move(getAnimationList))
{
    setObjectName(QStringLiteral("FRegeditShow"));
    setWindowTitle(QStringLiteral("Choix des croix"));
    setFixedSize(420, 430);

    lbl2 = markControl(new QLabel(QStringLiteral("SELECT THE CROSSES:"), this), ControlKind::Label, "lbl2");
    lbl2->setGeometry(12, 10, 396, 20);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(12, 34, 396, 190);

    grp1 = markControl(new QGroupBox(QStringLiteral("Synchronization"), this), ControlKind::GroupBox, "grp1");
    grp1->setGeometry(12, 232, 396, 142);
    lbl1 = markControl(new QLabel(QStringLiteral("YOU HAVE CHOSEN MORE THAN ONE CROSS ,WOULD YOU WANT TO "
                                                 "SYNCHRONIZE THEM?  "),
                           grp1),
        ControlKind::Label, "lbl1");
    lbl1->setWordWrap(true);
    lbl1->setGeometry(10, 22, 376, 40);
    rg1 = markControl(new QGroupBox(grp1), ControlKind::RadioGroup, "rg1");
    rg1->setGeometry(10, 66, 376, 34);
    rgYes = new QRadioButton(QStringLiteral("yes"), rg1);
    // Sharing the parent rg1 makes the two buttons exclude each other, so checking one is enough
    // to clear the other.
    rgYes->setGeometry(10, 8, 170, 20);
    rgNo = new QRadioButton(QStringLiteral("no"), rg1);
    rgNo->setGeometry(190, 8, 170, 20);
    rgNo->setChecked(true);
    edt1 = new QLineEdit(grp1);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->setReadOnly(true);
    edt1->setFrame(false);
    edt1->setGeometry(10, 108, 376, 22);
    // A child disabled by its own call stays disabled when its parent is enabled again, so
    // SetEnable() has to go through the same four widgets.
    for (QWidget* w : { static_cast<QWidget*>(grp1), static_cast<QWidget*>(lbl1), static_cast<QWidget*>(rg1),
             static_cast<QWidget*>(edt1) })
        w->setEnabled(false);

    Button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(165, 388, 90, 30);
    lbl3 = markControl(new QLabel(QStringLiteral("(maître)"), this), ControlKind::Label, "lbl3");
    lbl3->hide();

    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_refreshing)
            CheckListBox1ClickCheck(CheckListBox1->row(item));
    });
    // setChecked() does not send clicked, which is why refresh() calls rg1Click() itself after
    // setting a button.
    connect(rgYes, &QRadioButton::clicked, this, &TFRegeditShow::rg1Click);
    connect(rgNo, &QRadioButton::clicked, this, &TFRegeditShow::rg1Click);
    connect(Button1, &QPushButton::clicked, this, &TFRegeditShow::Button1Click);
}

void TFRegeditShow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFRegeditShow::done(int result)
{
    FormClose(); // without OK the send is cancelled
    QDialog::done(result);
}

void TFRegeditShow::FormShow()
{
    m_model.load();
    refresh();
}

// The list, the selection and the offer as the model has them now.
void TFRegeditShow::refresh()
{
    // Setting flags, text or check state can send itemChanged; without this flag each one would
    // come back as a tick and call refresh() again.
    m_refreshing = true;
    const auto& items = m_model.items();
    // Rows are rebuilt only when their number differs; otherwise they are overwritten in place,
    // which keeps the scroll position and the current row.
    if (CheckListBox1->count() != items.size()) {
        CheckListBox1->clear();
        for (const auto& item : items) {
            auto* row = new QListWidgetItem(item.serial, CheckListBox1);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < items.size(); ++i) {
        QListWidgetItem* row = CheckListBox1->item(i);
        row->setText(items.at(i).serial);
        row->setCheckState(items.at(i).ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (m_model.selected() >= 0)
        CheckListBox1->setCurrentRow(m_model.selected());
    (m_model.synchronise() ? rgYes : rgNo)->setChecked(true);
    SetEnable(m_model.syncOffered());
    rg1Click();
    m_refreshing = false;
}

void TFRegeditShow::CheckListBox1ClickCheck(int row)
{
    QListWidgetItem* item = CheckListBox1->item(row);
    if (!item)
        return;
    m_model.tick(row, item->checkState() == Qt::Checked);
    refresh();
}

void TFRegeditShow::SetEnable(bool enable_temp)
{
    for (QWidget* w : { static_cast<QWidget*>(grp1), static_cast<QWidget*>(lbl1), static_cast<QWidget*>(rg1),
             static_cast<QWidget*>(edt1) })
        w->setEnabled(enable_temp);
    // With a master serial of 123 the line reads "123 (maître)"; the hidden lbl3 only supplies the
    // word.
    if (enable_temp)
        edt1->setText(m_model.masterSerial() + QLatin1Char(' ') + lbl3->text());
    else
        edt1->clear();
}

void TFRegeditShow::rg1Click()
{
    m_model.setSynchronise(rgYes->isChecked());
    edt1->setVisible(rgYes->isChecked());
}

void TFRegeditShow::Button1Click()
{
    m_model.setSynchronise(rgYes->isChecked());
    // The order matters: the choice is confirmed before the callback runs, so that the callback
    // works with the new targets, and accept() comes last because it ends in done() and closes the
    // model.
    m_model.confirm();
    if (m_getAnimationList)
        m_getAnimationList();
    accept();
}

void TFRegeditShow::FormClose()
{
    m_model.close();
}
