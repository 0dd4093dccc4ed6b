#include "core/LanguageFiles.h"
#include "core/LanguagePanels.h"
#include "core/Settings.h"
#include "support/TempProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The driver window stacks English first; the brightness notice has Italian before Dutch.
constexpr LanguagePanelOrder EnglishFirst { Language::English, Language::French, Language::Dutch, Language::Italian };
constexpr LanguagePanelOrder BrightnessPages { Language::French, Language::English, Language::Italian,
    Language::Dutch };

TEST(LanguagePanels, EachWindowOrderPicksItsOwnPanelElseTheFallback)
{
    const struct {
        const LanguagePanelOrder* order;
        const char* language;
        int fallback;
        int expected;
    } cases[] = {
        { &LanguagePanels::FrenchEnglishDutchItalian, "FRANCAIS", 3, 0 },
        { &LanguagePanels::FrenchEnglishDutchItalian, "ENGLISH", 0, 1 },
        { &LanguagePanels::FrenchEnglishDutchItalian, "NEDERLANDS", 0, 2 },
        { &LanguagePanels::FrenchEnglishDutchItalian, "ITALIANO", 0, 3 }, { &EnglishFirst, "ENGLISH", 2, 0 },
        { &EnglishFirst, "FRANCAIS", 0, 1 }, { &EnglishFirst, "ITALIANO", 0, 3 },
        { &BrightnessPages, "ITALIANO", 0, 2 }, { &BrightnessPages, "NEDERLANDS", 0, 3 },
        // Letter case is not minded, as for the language files.
        { &LanguagePanels::FrenchEnglishDutchItalian, "English", 0, 1 },
        { &LanguagePanels::FrenchEnglishDutchItalian, "francais", 3, 0 }, { &EnglishFirst, "nederlands", 0, 2 },
        { &BrightnessPages, "ItAlIaNo", 1, 2 },
        // Anything else keeps the fallback: the window's default or its last panel.
        { &LanguagePanels::FrenchEnglishDutchItalian, "Chinese", 2, 2 },
        { &LanguagePanels::FrenchEnglishDutchItalian, "", -1, -1 }, { &EnglishFirst, "ENGLISH2", 0, 0 },
        { &EnglishFirst, "ENGLIS", 3, 3 }, { &BrightnessPages, "FRANÇAIS", 1, 1 },
        { &BrightnessPages, "ITALIANO ", 1, 1 }, // the settings trim; a stray blank is another name
    };
    for (const auto& c : cases)
        EXPECT_EQ(languagePanel(QString::fromUtf8(c.language), *c.order, c.fallback), c.expected)
            << c.language << " fallback " << c.fallback;
}

// The panel follows the same rule as the language file: whatever spelling translates the windows
// into a shipped language also shows that language's panel.
TEST(LanguagePanels, AgreeWithTheLanguageFileOfTheSameName)
{
    TempProgramFolder folder;
    folder.copyShipped(QStringLiteral("language"));
    for (const char* language : { "FRANCAIS", "english", "Nederlands", "itaLIANO", "Chinese" }) {
        const QString name = QString::fromLatin1(language);
        const QString file = languageFileName(folder.folder(), name);
        const QString shipped = QFileInfo::exists(file) ? QFileInfo(file).completeBaseName() : QString();
        const LanguagePanelOrder& order = LanguagePanels::FrenchEnglishDutchItalian;
        int expected = -1;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (describe(order[i]).name == shipped)
                expected = int(i);
        EXPECT_EQ(languagePanel(name, order, -1), expected) << language;
    }
}

} // namespace
