/*
 * Passes text between three edit boxes and a pairing model, and lends the model its windows. In
 * the second and third box a typed character meets eventFilter() and inserted text the validator;
 * what gets in goes to setField(), and the model's signals bring back text, OK state and progress.
 * Until attach() has handed in a model, the boxes keep their text to themselves and OK stays
 * disabled. The OK click calls pair(), and the hooks set in attach() open the message boxes and
 * the help window.
 */
#include "link/widgets/TRER.h"

#include "core/MessageTexts.h"
#include "kit/CharacterKey.h"
#include "kit/ControlKind.h"
#include "kit/WindowOwner.h"
#include "link/registry/PairingModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Text that reaches Edit2 or Edit3 whole (a paste, a drop) holds only the field's characters.
class FieldCharacters : public QValidator
{
public:
    FieldCharacters(int field, QObject* parent)
        : QValidator(parent)
        , m_field(field)
    {
    }
    State validate(QString& input, int&) const override
    {
        // One wrong character makes the whole text Invalid and the box keeps its old content; an
        // empty text passes, so the field can be cleared.
        for (const QChar c : std::as_const(input))
            if (!PairingModel::acceptsKey(m_field, c))
                return Invalid;
        return Acceptable;
    }

private:
    int m_field;
};

} // namespace

TRER::TRER(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RER"));
    setWindowTitle(QStringLiteral("Appairage"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_label1
        = markControl(new QLabel(QStringLiteral("Please enter the serial number."), this), ControlKind::None, "Label1");
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setMinimumHeight(48);

    auto* fields = new QHBoxLayout;
    const char* names[3] = { "edit1", "Edit2", "Edit3" };
    for (int i = 0; i < 3; ++i) {
        m_edit[i] = markControl(new QLineEdit(this), ControlKind::None, names[i]);
        m_edit[i]->setMaxLength(PairingModel::FieldLength[i]);
        m_edit[i]->setAlignment(Qt::AlignCenter);
        m_edit[i]->setFixedWidth(
            fontMetrics().horizontalAdvance(QLatin1Char('W')) * (PairingModel::FieldLength[i] + 2));
        m_edit[i]->installEventFilter(this);
        // The first box has no validator and eventFilter() does not check its keys, so the model
        // gets its text as entered.
        if (i > 0)
            m_edit[i]->setValidator(new FieldCharacters(i, m_edit[i]));
        // setField() may answer with fieldsChanged and so with refresh(), which writes the box and
        // lands here again; the round ends once box and model hold the same text.
        connect(m_edit[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (m_model)
                m_model->setField(i, text);
        });
        fields->addWidget(m_edit[i]);
        if (i == 1)
            fields->addWidget(new QLabel(QStringLiteral("-"), this));
    }
    fields->insertStretch(0);
    fields->addStretch();

    m_progress = markControl(new QProgressBar(this), ControlKind::None, "ProgressBar1");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_button13 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::None, "Button13");
    m_button13->setEnabled(false);
    connect(m_button13, &QPushButton::clicked, this, &TRER::Button13Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(fields);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button13);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void TRER::attach(PairingModel* model, const MessageTexts* texts, QDialog* registerFail)
{
    // The lambda fits only the other overload, so this does not call itself; a null window gives a
    // null result, and then a failure opens no help.
    attach(model, texts, [registerFail] { return registerFail; });
}

void TRER::attach(PairingModel* model, const MessageTexts* texts, std::function<QDialog*()> registerFail)
{
    m_model = model;
    m_texts = texts;
    if (!model)
        return;
    connect(model, &PairingModel::fieldsChanged, this, &TRER::refresh);
    connect(model, &PairingModel::okEnabledChanged, m_button13, &QPushButton::setEnabled);
    connect(model, &PairingModel::progressChanged, m_progress, &QProgressBar::setValue);
    connect(model, &PairingModel::focusField, this, [this](int index) { m_edit[index]->setFocus(); });
    // Every box and window the pairing opens shows above the dialog, which may stay on top.
    model->showMessage = [this](const QString& key) {
        QMessageBox box(
            QMessageBox::Information, message(QStringLiteral("SystemMSG")), message(key), QMessageBox::Ok, this);
        setWindowOwner(&box, this);
        box.exec();
    };
    model->askAnother = [this] {
        QMessageBox box(QMessageBox::Question, message(QStringLiteral("SystemMSG")),
            message(QStringLiteral("AnotherRester")), QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        setWindowOwner(&box, this);
        return box.exec() == QMessageBox::Yes;
    };
    model->showFailure = [this, registerFail = std::move(registerFail)] {
        if (QDialog* help = registerFail ? registerFail() : nullptr) {
            setWindowOwner(help, this);
            help->exec();
        }
    };
    // Modality takes effect only when a window is shown, hence the hide() first. exec() returns
    // when the dialog closes, so the caller waits here; the new show also runs showEvent(), which
    // centres the dialog again.
    model->reshowModally = [this] {
        hide();
        exec();
    };
    // exit() only tells the event loop to end and then returns, so code after this call still
    // runs.
    model->endApplication = [] { QCoreApplication::exit(0); };
    // The connections catch later changes only; this brings in what the model already held.
    refresh();
}

bool TRER::restarRequested() const
{
    return m_model && m_model->restar;
}

void TRER::refresh()
{
    if (!m_model)
        return;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = m_edit[i];
        const QString text = m_model->field(i);
        if (edit->text() == text)
            continue;
        // Upper-casing what was typed leaves the caret where it was.
        const int caret = edit->cursorPosition();
        // setText() puts the caret at the end, so its place is read before and set after; a caret
        // at 3 with a new text of 2 characters lands at 2.
        edit->setText(text);
        edit->setCursorPosition(qMin(caret, int(text.size())));
    }
    m_button13->setEnabled(m_model->okEnabled());
    m_progress->setValue(m_model->progress());
}

bool TRER::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_edit[1] || watched == m_edit[2])) {
        // Only the field's characters are typed into it (a lower-case letter is refused); the
        // editing and navigation keys and the clipboard chords work as in any edit box.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isCharacterKey(key))
            return false;
        const int field = watched == m_edit[1] ? 1 : 2;
        // True swallows the key. Only a single character is put to the model's test; a text of any
        // other length is refused, and checking that first keeps at(0) in range.
        return key->text().size() != 1 || !PairingModel::acceptsKey(field, key->text().at(0));
    }
    return QDialog::eventFilter(watched, event);
}

QString TRER::message(const QString& key) const
{
    return m_texts ? m_texts->text(key) : QString();
}

void TRER::FormShow()
{
    // Without a language file the built-in instruction stays.
    const QString info = message(QStringLiteral("Registerinfo"));
    if (!info.isEmpty())
        m_label1->setText(info);
}

void TRER::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // dialog then stays where the user put it.
    if (!event->spontaneous()) {
        FormShow();
        // Centre minus half the size: on a free area of 1920 x 1040 from 0,0 a dialog of 360 x 200
        // goes to 959 - 179 = 780 and 519 - 99 = 420.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TRER::Button13Click()
{
    if (m_model)
        m_model->pair();
}
