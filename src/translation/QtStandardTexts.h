#pragma once
#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts in the program's language: the standard buttons of message boxes (Yes, No, OK,
// Cancel), the file dialogs and the edit menus come from Qt's translation catalogue
// "qtbase_<code>.qm", installed on the application and swapped at every language change.
// Languages without a catalogue (English, or any other) show Qt's built-in English texts.
class QtStandardTexts
{
public:
    // folder: where the catalogues are; by default Qt's own translations folder.
    explicit QtStandardTexts(const QString& folder = QString());
    ~QtStandardTexts(); // takes its catalogue off the application
    QtStandardTexts(const QtStandardTexts&) = delete;
    QtStandardTexts& operator=(const QtStandardTexts&) = delete;

    // Puts the catalogue of a language file's language in force (the Qt code of its language
    // descriptor, letter case not minded) and takes the previous one off. True when a catalogue is in force afterwards.
    bool use(const QString& language);

    // The catalogue code in force ("fr", "nl", "it"), empty for Qt's built-in English.
    QString code() const { return m_code; }

    // The catalogue code of a language, empty when Qt's built-in English serves it.
    static QString codeOfLanguage(const QString& language);

private:
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
    QString m_code;
};
