#include "ui/widgets/TlanguageForm.h"
#include "core/Languages.h"

#include "core/LanguageFiles.h"
#include "core/Settings.h"
#include "kit/ControlKind.h"
#include "translation/LanguageSession.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TlanguageForm::TlanguageForm(LanguageSession& session, const Settings& settings, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("languageForm"));
    setWindowTitle(QStringLiteral("Language"));
    setFixedSize(162, 129);

    // Editable so that the dialog can show a name that is not listed; typing is refused below.
    languagecombobox = markControl(new QComboBox(this), ControlKind::ComboBox, "languagecombobox");
    languagecombobox->setEditable(true);
    languagecombobox->setInsertPolicy(QComboBox::NoInsert);
    languagecombobox->setGeometry(18, 24, 129, 21);
    languagecombobox->installEventFilter(this);
    languagecombobox->lineEdit()->installEventFilter(this);

    Button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(40, 71, 75, 25);

    connect(languagecombobox, &QComboBox::currentTextChanged, this, &TlanguageForm::languagecomboboxChange);
    connect(Button1, &QPushButton::clicked, this, &TlanguageForm::Button1Click);
}

void TlanguageForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TlanguageForm::FormShow()
{
    languagecombobox->clear();
    languagecombobox->addItems(ListLanguageFiles(m_settings.folder()));
    // The dialog always offers French first, whatever the current language is.
    languagecombobox->setEditText(describe(Language::French).name);
    languagecomboboxChange();
}

void TlanguageForm::languagecomboboxChange()
{
    Button1->setEnabled(!languagecombobox->currentText().isEmpty());
}

bool TlanguageForm::eventFilter(QObject* watched, QEvent* event)
{
    // A language can only be picked from the list: typed characters (Backspace included)
    // are dropped; navigation keys still work.
    if (event->type() == QEvent::KeyPress && (watched == languagecombobox || watched == languagecombobox->lineEdit())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\b')))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TlanguageForm::Button1Click()
{
    m_session.change(languagecombobox->currentText());
    close();
}
