#include "ui/widgets/TlanguageForm.h"

#include "core/AnimationCatalogue.h"
#include "core/LanguageFiles.h"
#include "core/ProgramData.h"
#include "core/Settings.h"
#include "kit/ControlKind.h"
#include "translation/widgets/Translator.h"
#include "ui/widgets/GlobalHotKey.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TlanguageForm::TlanguageForm(Translator& translation, Settings& settings, AnimationCatalogue& catalogue,
    const ProgramData& data, QWidget* parent)
    : QDialog(parent)
    , m_translation(translation)
    , m_settings(settings)
    , m_catalogue(catalogue)
    , m_data(data)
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
    FormCreate();
}

void TlanguageForm::FormCreate()
{
    m_hotKey = new GlobalHotKey(this);
    hotkeyid = m_hotKey->isSystemWide() ? 1 : 0;
    connect(m_hotKey, &GlobalHotKey::activated, this, &TlanguageForm::HotKeyPressed);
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
    languagecombobox->setEditText(QStringLiteral("FRANCAIS"));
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
    const QString language = languagecombobox->currentText();
    m_translation.TranslateAllWindows(language);
    m_settings.setLanguage(language);
    m_catalogue.GetAnimationList(m_data.TargetModelClass, m_data.TargetHasVR != 0);
    close();
}

void TlanguageForm::HotKeyPressed()
{
    m_translation.DumpAllFormTexts();
}
