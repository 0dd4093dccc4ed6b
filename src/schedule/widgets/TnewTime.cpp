/*
 * Runs the editor of three periods, each with a start and an end point made of a date, an hour and
 * a minute, plus a box that switches the row off. Input goes straight to the model: dates from the
 * pickers, text from the fields, times from two shared pop-up lists. The model's changed signal
 * leads to refresh(), which writes all values back under m_refreshing so that they are not taken
 * for input. eventFilter() opens the lists on a mouse press and reports when a calendar closes.
 * showEvent() loads the model and done() closes it once per showing.
 */
#include "schedule/widgets/TnewTime.h"

#include "core/SettingsKeys.h"
#include "kit/ControlKind.h"
#include "schedule/SpecialPeriodsModel.h"
#include "schedule/TimeListPlace.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QMenu* captionList(QWidget* parent, const char* name, const char* itemPrefix, bool minutes)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < (minutes ? 12 : 24); ++i) {
        // The captions are padded to two digits, so item 1 of the minutes reads "05". The padding
        // matters because chooseFromList() passes the caption itself to the model.
        QAction* a = menu->addAction(QString::asprintf("%.2d", minutes ? i * 5 : i));
        a->setObjectName(QString::fromLatin1(itemPrefix) + QString::number(i));
    }
    return menu;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = markControl(new QLabel(text, parent), ControlKind::Label, name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

TnewTime::TnewTime(SpecialPeriodsModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_model(model)
{
    setObjectName(QStringLiteral("newTime"));
    setFixedSize(640, 220);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Label1 = label(this, "Label1",
        QStringLiteral("NON STOP : HEURE DE DEBUT PREMIER JOUR : HH:MM HEURE DE FIN DERNIER JOUR "),
        QRect(8, 8, 624, 22));
    Label1->setAlignment(Qt::AlignCenter);
    const QString dateFormat = QString::fromLatin1(SettingsKeys::SpecialDateFormat);
    for (int row = 1; row <= 3; ++row) {
        const int y = 44 + (row - 1) * 40;
        for (int end = 0; end <= 1; ++end) {
            // Points are numbered 1 to 6, start before end in each row: the end of row 2 is 2 * 2
            // - 1 + 1 = 4.
            const int k = 2 * row - 1 + end; // point
            const int x = end ? 320 : 8;
            // The name is a temporary byte array that lives until the end of this statement, so
            // the pointer to it must not be kept beyond the call. Row 2 gives Label4 and Label5.
            QLabel* caption = label(this, QStringLiteral("Label%1").arg(2 * row + end).toLatin1().constData(),
                end ? QStringLiteral("DATE FIN:") : QStringLiteral("DATE DEBUT:"), QRect(x, y, 88, 24));
            (end ? endLabels : startLabels)[static_cast<size_t>(row - 1)] = caption;
            auto* picker = new QDateEdit(this);
            picker->setObjectName(QStringLiteral("DateTimePicker%1").arg(k));
            picker->setDisplayFormat(dateFormat);
            picker->setCalendarPopup(true);
            picker->setGeometry(x + 90, y, 110, 24);
            DateTimePicker[static_cast<size_t>(k - 1)] = picker;
            // A key steps that date only; the points are put in order when the calendar closes.
            connect(picker, &QDateEdit::dateChanged, this, [this, k](const QDate& date) {
                if (!m_refreshing)
                    m_model.setDate(k, date);
            });
            // The calendar exists only because setCalendarPopup(true) came first. The filter goes
            // on the pop-up window around it, whose hiding marks the closing, and the "point"
            // property tells eventFilter() which date it belongs to.
            QWidget* calendar = picker->calendarWidget()->window();
            calendar->setProperty("point", k);
            calendar->installEventFilter(this);
            for (int part = 0; part <= 1; ++part) {
                // Each point has two fields, the hour with an odd number and the minute with the
                // next even one: point 4 gives Edit7 and Edit8. eventFilter() chooses the list by
                // this parity.
                const int i = 2 * k - 1 + part;
                auto* e = new QLineEdit(this);
                e->setObjectName(QStringLiteral("Edit%1").arg(i));
                e->setGeometry(x + 206 + part * 40, y, 30, 24);
                e->setAlignment(Qt::AlignCenter);
                e->setMaxLength(2);
                // With this policy a right click still reaches the field as a mouse press, so
                // eventFilter() can open the time list in place of the usual edit menu.
                e->setContextMenuPolicy(Qt::PreventContextMenu);
                e->installEventFilter(this);
                Edit[static_cast<size_t>(i - 1)] = e;
                // textEdited is raised by the user's typing but not by setText(), so this
                // connection needs no m_refreshing test, unlike those of the dates and boxes.
                connect(
                    e, &QLineEdit::textEdited, this, [this, i](const QString& text) { m_model.setEditText(i, text); });
            }
            auto* colon = new QLabel(QStringLiteral(":"), this);
            colon->setGeometry(x + 236, y, 10, 24);
            colon->setAlignment(Qt::AlignCenter);
        }
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("chk%1").arg(row));
        box->setGeometry(612, y + 2, 20, 20);
        chk[static_cast<size_t>(row - 1)] = box;
        // A ticked box means that the row is off, the opposite of the model's rowEnabled().
        connect(box, &QCheckBox::toggled, this, [this, row](bool on) {
            if (!m_refreshing)
                m_model.setRowOff(row, on);
        });
    }
    Label8 = label(
        this, "Label8", QStringLiteral("APRES VOTRE CHOIX D'OPTION INDIQUER LES HEURES:"), QRect(8, 160, 480, 22));
    Button1 = markControl(new QPushButton(QStringLiteral("VALIDER"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(500, 176, 120, 32);
    connect(Button1, &QPushButton::clicked, this, &TnewTime::Button1Click);

    pm1 = captionList(this, "pm1", "N", false);
    pm2 = captionList(this, "pm2", "S", true);
    // The two lists serve all twelve fields; m_listField, set just before a list opens, says which
    // field the choice is for.
    for (QMenu* menu : { pm1, pm2 })
        connect(menu, &QMenu::triggered, this, [this](QAction* item) {
            if (m_listField)
                chooseFromList(m_listField, item->text());
        });

    connect(&m_model, &SpecialPeriodsModel::message, this, &TnewTime::message);
    connect(&m_model, &SpecialPeriodsModel::changed, this, &TnewTime::refresh);
    refresh();
}

void TnewTime::refresh()
{
    // Setting dates and boxes below raises their signals, and the flag stops the handlers from
    // writing half-copied values back to the model.
    m_refreshing = true;
    const SpecialFields& f = m_model.fields();
    for (int k = 1; k <= 6; ++k)
        DateTimePicker[static_cast<size_t>(k - 1)]->setDate(f.point(k).date);
    for (int i = 1; i <= 12; ++i) {
        QLineEdit* e = Edit[static_cast<size_t>(i - 1)];
        // Equal text is left alone because setText() would move the cursor to the end of the field
        // while the user is typing in it.
        if (e->text() != f.edit(i))
            e->setText(f.edit(i));
    }
    for (int row = 1; row <= 3; ++row) {
        const bool on = m_model.rowEnabled(row);
        chk[static_cast<size_t>(row - 1)]->setChecked(!on);
        // Row 2 covers points 3 and 4, and point 4 owns the array places 6 and 7, so the row's
        // fields are Edit5 to Edit8.
        for (int k = 2 * row - 1; k <= 2 * row; ++k) {
            DateTimePicker[static_cast<size_t>(k - 1)]->setEnabled(on);
            Edit[static_cast<size_t>(2 * k - 2)]->setEnabled(on);
            Edit[static_cast<size_t>(2 * k - 1)]->setEnabled(on);
        }
    }
    m_refreshing = false;
}

void TnewTime::message(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

void TnewTime::FormShow()
{
    m_model.load();
}

void TnewTime::showEvent(QShowEvent* event)
{
    // A new showing may report its closing again; the model is loaded only after the dialog has
    // handled the event.
    m_closed = false;
    QDialog::showEvent(event);
    FormShow();
}

void TnewTime::done(int result)
{
    // Set before close() is called, so that the model is told once even if done() is entered again
    // in the same showing.
    if (!m_closed) {
        m_closed = true;
        m_model.close();
    }
    QDialog::done(result);
}

void TnewTime::Button1Click()
{
    // The window closes only through the callback, so it stays open if the model does not run it.
    m_model.confirm([this] { done(QDialog::Accepted); });
}

int TnewTime::editNumber(const QObject* field) const
{
    // Compares addresses only, so any watched object may be passed. Zero means that it is not a
    // time field, and the callers rely on that to ignore it.
    for (int i = 0; i < 12; ++i)
        if (Edit[static_cast<size_t>(i)] == field)
            return i + 1;
    return 0;
}

void TnewTime::chooseFromList(QLineEdit* field, const QString& caption)
{
    if (const int n = editNumber(field))
        m_model.chooseTime(n, caption);
}

bool TnewTime::eventFilter(QObject* watched, QEvent* event)
{
    // Fields send hide events here too, but they have no "point" property, which reads as 0 and is
    // skipped. Only a calendar's closing reaches the model.
    if (event->type() == QEvent::Hide) {
        if (const int point = watched->property("point").toInt(); point > 0 && !m_refreshing)
            m_model.calendarClosed(point);
        return QDialog::eventFilter(watched, event);
    }
    const int n = editNumber(watched);
    if (n && event->type() == QEvent::MouseButtonPress) {
        auto* field = static_cast<QLineEdit*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on a disabled field, or with another button, falls through to the normal
        // handling.
        if (field->isEnabled() && (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
            field->setFocus();
            m_listField = field;
            // A right click opens the list at the mouse, a left click at a place worked out from
            // the field and the window. The event is then consumed, so the field does not act on
            // the press itself.
            const QPoint at = mouse->button() == Qt::RightButton ? mouse->globalPosition().toPoint()
                                                                 : timeListPlace(field->pos(), pos().x(), n % 2 == 0);
            (n % 2 ? pm1 : pm2)->popup(at);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
