#pragma once
#include <QString>
#include <QStringList>

class IniFile;
class ProgramFolder;

// Language files: one profile file per language in the folder "language" of the program
// folder, named after the language ("ENGLISH" -> "language/ENGLISH.ini"), with the sections
// [Translations], [Message] and [NewMessage].

// The full name of a language's file. The stored language name is used as it is; when no file
// of exactly that name exists, a file whose name differs only in letter case is taken (language
// names were never case-sensitive for this program). A name that is not a plain file name (a
// path, "." or "..") gives an empty text: no file.
QString languageFileName(const ProgramFolder& folder, const QString& language);

// The names of the language files ("*.ini" in the language folder, extension removed), in the
// order the folder lists them; "LEDeditor" and "lededitor" are not languages and are left out.
QStringList ListLanguageFiles(const ProgramFolder& folder);

// The random-play question of a language file: the caption is [Message] RandomEnable_Tip, the
// text RandomEnable_C1, two line breaks, C2, a line break, C3, two line breaks, C4 (each empty
// when missing). Asked by the animation picker and by a full send of the normal list.
struct RandomPlayQuestion {
    QString caption;
    QString text;
};
RandomPlayQuestion randomPlayQuestion(const IniFile& languageFile);

// The four languages that come with the program, whose YES/NO captions come from `YES_NO`.
bool isShippedLanguage(const QString& language);

// The two captions of the YES/NO groups held in the message `YES_NO`: its first three
// characters and its characters from the fifth on (the fourth separates the two words).
QStringList yesNoCaptions(const QString& yesNo);

// Keys of the [Translations] section.
namespace TranslationKeys {
QString formCaption(const QString& form); // "<form>.Caption"
QString caption(const QString& form, const QString& component); // "<form>.<comp>.Caption"
QString hint(const QString& form, const QString& component); // "<form>.<comp>.Hint"
QString toolHint(const QString& form, const QString& component); // "<form>.<comp>.hint"
QString radioCaption(const QString& form, const QString& component); // "<form>.<comp>.caption"
QString item(const QString& form, const QString& component, int index); // "<form>.<comp>Items.<n>"
} // namespace TranslationKeys

// The section of the window texts.
inline QString translationsSection()
{
    return QStringLiteral("Translations");
}

// The translation template written by the Ctrl+0 hot key, in the program folder.
QString translationTemplateFileName(const ProgramFolder& folder);
