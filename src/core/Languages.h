#pragma once
#include <QLatin1String>
#include <QString>

#include <array>

// The four languages the program ships, and what it does differently for each: the one place
// that names them. Everything that depends on the language in force asks here.
enum class Language { English, French, Italian, Dutch };

struct LanguageDescriptor {
    Language id;
    // As stored in [Language] Language, and the name of its file "language/<name>.ini".
    QLatin1String name;
    // Qt's own translations (message-box buttons); empty: Qt's built-in English.
    QLatin1String qtCode;
    // The language offset of the language-specific animation codes in a program frame.
    int animationOffset;
    // The folder of its language-specific animations under "video/SAnimination/"; empty: the
    // language has no folder of its own and shows the common animations of "video/".
    QLatin1String animationFolder;
    // Whether the language file names an animation by its number (else by its position in
    // the catalogue).
    bool animationNamesByNumber;
    // The FAQ document in the program folder.
    QLatin1String faqFile;
    // The point size of the font of the main window's OK button.
    int okPointSize;
};

// In the order of their names, which is also the order the upgrade writes them in.
inline constexpr std::array<LanguageDescriptor, 4> ShippedLanguages { {
    { Language::English, QLatin1String("ENGLISH"), QLatin1String(""), 2, QLatin1String("English"), false,
        QLatin1String("FAQ/FAQ_en.pdf"), 8 },
    { Language::French, QLatin1String("FRANCAIS"), QLatin1String("fr"), 0, QLatin1String(""), true,
        QLatin1String("FAQ/FAQ_fr.pdf"), 8 },
    { Language::Italian, QLatin1String("ITALIANO"), QLatin1String("it"), 1, QLatin1String("Italian"), false,
        QLatin1String("FAQ/FAQ_it.pdf"), 7 },
    { Language::Dutch, QLatin1String("NEDERLANDS"), QLatin1String("nl"), 3, QLatin1String("Belgium"), false,
        QLatin1String("FAQ/FAQ_hol.pdf"), 8 },
} };

// The language offset of the animation codes and the OK button's point size of any other
// language.
inline constexpr int OtherLanguageAnimationOffset = 1;
inline constexpr int OtherLanguageOkPointSize = 8;

// The descriptor of a language.
const LanguageDescriptor& describe(Language language);
// The position of a language in ShippedLanguages.
int languageIndex(Language language);
// The shipped language of that name, compared exactly as the settings store it; null for any
// other name.
const LanguageDescriptor* shippedLanguage(const QString& name);
// The same, the letter case not minded (a language file name reads the same file in any case).
const LanguageDescriptor* shippedLanguageIgnoringCase(const QString& name);
