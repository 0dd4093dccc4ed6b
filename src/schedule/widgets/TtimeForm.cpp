/*
 * Runs the weekly opening-hours editor: seven days with two periods of four time fields each, a
 * master "Non-Stop" box, and a line with a switch-off and a switch-on time. The fields are
 * read-only; a mouse press caught by eventFilter() opens a pop-up list, and applyChoice() hands
 * the chosen value to the model. The model's changed signal leads to refresh(), which rewrites
 * every control under m_refreshing. showEvent() marks the model as showing and loads it, and
 * done() closes it once per showing. "Valider" sends the hours if the model confirms them.
 */
#include "schedule/widgets/TtimeForm.h"

#include "core/MessageTexts.h"
#include "core/SendCommands.h"
#include "kit/CharacterKey.h"
#include "kit/ControlKind.h"
#include "kit/WindowOwner.h"
#include "schedule/OpeningHoursModel.h"
#include "schedule/TimeListPlace.h"
#include "schedule/widgets/TfrmNonStopMsg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

using SettingsKeys::WeeklyRole;

namespace {

constexpr int RowTop = 40;
constexpr int RowHeight = 30;
constexpr int FieldWidth = 30;

QLineEdit* timeField(QWidget* parent, const QString& name, int x, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, FieldWidth, 22);
    e->setAlignment(Qt::AlignCenter);
    e->setReadOnly(true); // values come from the lists only
    // Keeps the edit menu away while the right click still arrives as a mouse press, which
    // eventFilter() uses to open the list.
    e->setContextMenuPolicy(Qt::PreventContextMenu);
    e->setCursor(Qt::PointingHandCursor);
    return e;
}

QLabel* plainLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A list of hours 0..23 or minutes 0..55 by 5, items named prefix + index, captions as given.
QMenu* timeList(QWidget* parent, const char* name, const char* itemPrefix, bool minutes)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    const int count = minutes ? 12 : 24;
    for (int i = 0; i < count; ++i) {
        const int value = minutes ? i * 5 : i;
        // The caption is the bare number, "5" and not "05". The value also travels as the item's
        // data, so applyChoice() does not depend on the wording of the caption.
        QAction* a = menu->addAction(QString::number(value));
        a->setObjectName(QString::fromLatin1(itemPrefix) + QString::number(i));
        a->setData(value);
    }
    return menu;
}

} // namespace

TtimeForm::TtimeForm(OpeningHoursModel& model, const MessageTexts& texts, SendCommands& commands, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_commands(commands)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("timeForm"));
    setWindowTitle(QStringLiteral("Heures d'ouverture"));
    setFixedSize(660, 340);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    static const char* const days[] = { "Lundi", "Mardi", "Wercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche" };
    // x of the four fields of a period, and the offset of period 2.
    static const int fieldX[] = { 100, 140, 196, 236 };
    constexpr int period2 = 190;
    for (int day = 1; day <= 7; ++day) {
        const int y = RowTop + (day - 1) * RowHeight;
        auto* dayLabel = new QLabel(QString::fromLatin1(days[day - 1]), this);
        dayLabels[static_cast<size_t>(day - 1)]
            = markControl(dayLabel, ControlKind::Label, QStringLiteral("Label%1").arg(day).toLatin1().constData());
        dayLabel->setGeometry(8, y, 88, 22);
        for (int period = 1; period <= 2; ++period) {
            const int dx = period == 1 ? 0 : period2;
            for (int role = 0; role < 4; ++role) {
                // The numbers of the 7 * 2 * 4 = 56 fields must run from 1 to 56 without gap or
                // repeat: each is used as an array place, and refresh() goes through all of them
                // without a null test.
                const int n = weeklyFieldNumber(day, period, static_cast<WeeklyRole>(role));
                QLineEdit* e = timeField(this, QStringLiteral("Edit%1").arg(n), fieldX[role] + dx, y);
                Edit[static_cast<size_t>(n - 1)] = e;
                e->installEventFilter(this);
            }
            // The separators fill the gaps between fields 30 wide. In period 1 the hour at 100
            // ends at 130, where the colon starts, and the dashes run from 170 to 196, where the
            // end hour starts. Period 2 repeats this 190 further right.
            plainLabel(this, QStringLiteral(":"), 130 + dx, y, 10);
            plainLabel(this, QStringLiteral("-----"), 170 + dx, y, 26);
            plainLabel(this, QStringLiteral(":"), 226 + dx, y, 10);
        }
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(day));
        // The day box stays hidden but still carries the day's state, which refresh() copies from
        // the model.
        box->hide();
        CheckBox[static_cast<size_t>(day - 1)] = box;
        connect(box, &QCheckBox::toggled, this, [this, day](bool on) {
            if (!m_refreshing)
                m_model.setDayNonStop(day, on);
        });
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setGeometry(276, RowTop - 4, 4, 7 * RowHeight);

    chk_Main_Non_Stop
        = markControl(new QCheckBox(QStringLiteral("Non-Stop"), this), ControlKind::CheckBox, "chk_Main_Non_Stop");
    chk_Main_Non_Stop->setGeometry(500, RowTop + 3 * RowHeight, 140, 22);
    // The model gets the warning as a function to call if it needs one, and the answer is true
    // only when the user closes the warning with "OK". With no warning window set the answer is
    // false, as for "NO". The window's owner is set before each showing.
    connect(chk_Main_Non_Stop, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_model.applyMasterNonStop(on, [this](bool ticked) {
                if (!m_warning)
                    return false;
                setWindowOwner(m_warning, this);
                return m_warning->showWarning(ticked);
            });
    });

    btn1 = markControl(new QPushButton(QStringLiteral("?"), this), ControlKind::Button, "btn1");
    btn1->setGeometry(620, 8, 30, 26);
    btn1->setToolTip(QStringLiteral("JOUR DE FERMETURE ?"));
    connect(btn1, &QPushButton::clicked, this, &TtimeForm::btn1Click);

    // The line sits below the seven rows: 40 + 7 * 30 + 14 = 264.
    const int switchY = RowTop + 7 * RowHeight + 14;
    chk1 = markControl(
        new QCheckBox(QStringLiteral("JE SOUHAITE QUE MA CROIX S'ETEIGNE A"), this), ControlKind::CheckBox, "chk1");
    chk1->setGeometry(8, switchY, 302, 22);
    // As for the other boxes, only a change made by the user reaches the model; one made by
    // refresh() is stopped by the flag.
    connect(chk1, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_refreshing)
            m_model.setSwitchOff(on);
    });
    edt1 = timeField(this, QStringLiteral("edt1"), 312, switchY);
    plainLabel(this, QStringLiteral(":"), 342, switchY, 10);
    edt2 = timeField(this, QStringLiteral("edt2"), 352, switchY);
    lbl1 = markControl(new QLabel(QStringLiteral("ET SE RALLUME A"), this), ControlKind::Label, "lbl1");
    lbl1->setGeometry(388, switchY, 182, 22);
    lbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rzdt1 = timeField(this, QStringLiteral("rzdt1"), 576, switchY);
    plainLabel(this, QStringLiteral(":"), 606, switchY, 10);
    rzdt2 = timeField(this, QStringLiteral("rzdt2"), 616, switchY);
    // These four share the filter with the 56 day fields but are not in the Edit array, which is
    // how the code further down tells them apart.
    for (QLineEdit* e : { edt1, edt2, rzdt1, rzdt2 })
        e->installEventFilter(this);

    Button9 = markControl(new QPushButton(QStringLiteral("Valider"), this), ControlKind::Button, "Button9");
    Button9->setGeometry(280, switchY + 40, 100, 30);
    connect(Button9, &QPushButton::clicked, this, &TtimeForm::Button9Click);
    Button8 = markControl(new QPushButton(QStringLiteral("Quit"), this), ControlKind::Button, "Button8");
    Button8->hide();
    connect(Button8, &QPushButton::clicked, this, &QDialog::close);

    // The first two lists serve all the day fields, hours and minutes. Each of the other four
    // belongs to one field of the switch line, as listOf() pairs them.
    pm1 = timeList(this, "pm1", "N", false);
    pm2 = timeList(this, "pm2", "S", true);
    pm3 = timeList(this, "pm3", "MenuItem", false);
    pm4 = timeList(this, "pm4", "MenuItem2_", true);
    pm5 = timeList(this, "pm5", "MenuItem60_", false);
    pm6 = timeList(this, "pm6", "MenuItem72_", true);
    // One handler serves the six lists. It relies on m_listField, which eventFilter() sets before
    // it opens a list.
    for (QMenu* menu : { pm1, pm2, pm3, pm4, pm5, pm6 })
        connect(menu, &QMenu::triggered, this, [this](QAction* item) {
            if (m_listField)
                applyChoice(m_listField, item);
        });

    connect(&m_model, &OpeningHoursModel::changed, this, &TtimeForm::refresh);
    refresh();
}

void TtimeForm::refresh()
{
    // Held until the last control is written, because setChecked() raises toggled and the handlers
    // would otherwise send the copied state back as a user's choice.
    m_refreshing = true;
    const WeeklyFields& f = m_model.fields();
    for (int n = 1; n <= 56; ++n) {
        QLineEdit* e = Edit[static_cast<size_t>(n - 1)];
        e->setText(f.field(n));
        e->setEnabled(m_model.fieldEnabled(n));
    }
    // These boxes are counted from 0 here, while the model's day numbers start at 1.
    for (int d = 0; d < 7; ++d)
        CheckBox[static_cast<size_t>(d)]->setChecked(f.nonStop[static_cast<size_t>(d)]);
    chk_Main_Non_Stop->setChecked(m_model.masterNonStop());
    chk1->setChecked(f.switchOff);
    edt1->setText(f.closeHour);
    edt2->setText(f.closeMinute);
    rzdt1->setText(f.startHour);
    rzdt2->setText(f.startMinute);
    for (QLineEdit* e : { edt1, edt2, rzdt1, rzdt2 })
        e->setEnabled(m_model.switchFieldsEnabled());
    m_refreshing = false;
}

void TtimeForm::FormShow()
{
    m_model.load();
}

void TtimeForm::showEvent(QShowEvent* event)
{
    // The model is told that the window is showing before it loads. The focus goes to the button
    // last, so that no time field holds it when the window opens.
    m_closed = false;
    m_model.setShowing(true);
    QDialog::showEvent(event);
    FormShow();
    Button9->setFocus();
}

void TtimeForm::hideEvent(QHideEvent* event)
{
    // Hiding alone clears the showing mark but does not close the model; that is left to done().
    QDialog::hideEvent(event);
    m_model.setShowing(false);
}

void TtimeForm::closeEvent(QCloseEvent* event)
{
    // QDialog answers a close event on a visible window by rejecting it, which leads to done().
    QDialog::closeEvent(event);
}

// Every way of closing (frame button, Escape, "Valider") passes here once.
void TtimeForm::done(int result)
{
    // The flag goes up before the model is called, so a nested or repeated done() does not close
    // the model twice. showEvent() lowers it again.
    if (!m_closed) {
        m_closed = true;
        m_model.close();
    }
    QDialog::done(result);
}

void TtimeForm::Button9Click()
{
    // The callback lets the model close the window; the hours are sent only when confirm() returns
    // true.
    if (m_model.confirm([this] { done(QDialog::Accepted); }))
        m_commands.sendOpeningHours();
}

void TtimeForm::btn1Click()
{
    QMessageBox box(
        QMessageBox::Question, QString(), m_texts.text(QStringLiteral("AskTimeClose")), QMessageBox::Ok, this);
    box.exec();
}

QMenu* TtimeForm::listOf(QLineEdit* field) const
{
    // The switch fields must be tested first, since what remains is taken for a day field.
    if (field == edt1)
        return pm3;
    if (field == edt2)
        return pm4;
    if (field == rzdt1)
        return pm5;
    if (field == rzdt2)
        return pm6;
    // The position in the array plus one is the field's number, odd for hours and even for
    // minutes. The field must be one of the 56: an unknown one would get number 57 and the hours
    // list.
    const int n = static_cast<int>(std::find(Edit.begin(), Edit.end(), field) - Edit.begin()) + 1;
    return n % 2 ? pm1 : pm2;
}

void TtimeForm::applyChoice(QLineEdit* field, QAction* item)
{
    // The switch fields take the plain number, while a day field takes text of two digits, so 5
    // becomes "05". That length matters, as eventFilter() moves the focus on only from a field
    // holding two characters.
    const int value = item->data().toInt();
    if (field == edt1)
        m_model.chooseSwitchOffHour(value);
    else if (field == edt2)
        m_model.chooseSwitchOffMinute(value);
    else if (field == rzdt1)
        m_model.chooseSwitchOnHour(value);
    else if (field == rzdt2)
        m_model.chooseSwitchOnMinute(value);
    else {
        const int n = static_cast<int>(std::find(Edit.begin(), Edit.end(), field) - Edit.begin()) + 1;
        m_model.SetTime(n, QString::asprintf("%.2d", value));
    }
}

// Other keys that reach the dialog end here. Return is among them, which QDialog would otherwise
// use to press its default button.
void TtimeForm::keyPressEvent(QKeyEvent* event)
{
    // No field can be typed into; Escape still closes the window.
    if (event->key() == Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TtimeForm::focusNextOfDay(int number)
{
    // In screen order a day's second period follows its first, but its numbers lie 28 further on,
    // so the focus cannot simply go to the next number.
    static const int order[] = { 0, 1, 2, 3, 28, 29, 30, 31 }; // offsets from the day's S1h
    const int day = weeklyFieldDay(number);
    const int first = weeklyFieldNumber(day, 1, WeeklyRole::StartHour);
    // Stops at the seventh entry because the step uses the one after it. From offset 3, the end
    // minute of period 1, i + 1 leads to offset 28, the start hour of period 2. Offset 31 matches
    // nothing and falls out of the loop.
    for (int i = 0; i < 7; ++i)
        if (first + order[i] == number) {
            Edit[static_cast<size_t>(first + order[i + 1] - 1)]->setFocus();
            return;
        }
    // After the day's last field the focus goes on to the button, as the hidden day box can't take it.
    Button9->setFocus();
}

bool TtimeForm::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for anything that is not a line edit, and each test below checks for
    // that.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            // A disabled field opens no list, but its press is consumed all the same.
            if (field->isEnabled()) {
                field->setFocus();
                m_listField = field;
                QMenu* list = listOf(field);
                // Tells timeListPlace() which kind of list a left click opens; a right click opens
                // it at the mouse and does not use it.
                const bool minutes = list == pm2 || list == pm4 || list == pm6;
                list->popup(mouse->button() == Qt::RightButton ? mouse->globalPosition().toPoint()
                                                               : timeListPlace(field->pos(), pos().x(), minutes));
            }
            return true;
        }
    }
    if (field && event->type() == QEvent::KeyPress) {
        // Characters are discarded; the fields are read-only, so the other keys select, copy and
        // move as in any such box.
        if (isCharacterKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    // The move happens on release. Tab and Backtab are left out because they change the focus on
    // press: their release arrives at the new field and would push the focus one field further.
    // The switch fields are not in the array, so they never move it.
    if (field && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto it = std::find(Edit.begin(), Edit.end(), field);
        if (it != Edit.end() && field->text().size() == 2 && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            focusNextOfDay(static_cast<int>(it - Edit.begin()) + 1);
    }
    return QDialog::eventFilter(watched, event);
}
