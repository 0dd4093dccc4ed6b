#pragma once
#include <QDialog>

class AnimationCatalogue;
class GlobalHotKey;
class Settings;
class Translator;
struct ProgramData;
class QComboBox;
class QPushButton;

// The language dialog (form "languageForm"): lists the language files and switches the
// program to the chosen one. It also owns the hot key Ctrl+0 that writes the translation
// template "example.ini" from every window.
class TlanguageForm : public QDialog
{
    Q_OBJECT
public:
    // OK translates the windows, stores the language and rebuilds the animation names of the
    // current target.
    TlanguageForm(Translator& translation, Settings& settings, AnimationCatalogue& catalogue, const ProgramData& data,
        QWidget* parent = nullptr);

    QComboBox* languagecombobox = nullptr;
    QPushButton* Button1 = nullptr;

    int hotkeyid = 0; // 1 while Ctrl+0 is held for the whole display, 0 when it works in-program only

public slots:
    void FormShow();
    void languagecomboboxChange();
    void Button1Click();
    void HotKeyPressed(); // Ctrl+0: the translation template from every window

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    Translator& m_translation;
    Settings& m_settings;
    AnimationCatalogue& m_catalogue;
    const ProgramData& m_data;
    GlobalHotKey* m_hotKey = nullptr;
};
