/*
 * Checks QtStandardTexts by reading the buttons of newly built message boxes. A call of use()
 * names a language and returns whether a translation took effect, and code() then gives its short
 * code or an empty string. The second test covers the two ways back to English: the end of the
 * owning object and a folder without catalogues.
 */
#include "translation/QtStandardTexts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BoxTexts {
    QString yes, no, ok, cancel;
};

// Builds a new box on each call, so the texts are looked up under the translation installed at
// that moment. The box is never shown.
BoxTexts standardButtonTexts()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    return { box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
        box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text() };
}

// The standard buttons of a message box follow the chosen language, and a change of language
// swaps them; English and unknown languages keep Qt's own English.
TEST(QtStandardTexts, MessageBoxButtonsFollowTheLanguage)
{
    struct Case {
        const char* language;
        const char* code;
        const char *yes, *no, *ok, *cancel;
    };
    const Case cases[] = {
        { "FRANCAIS", "fr", "&Oui", "&Non", "OK", "Annuler" },
        { "ENGLISH", "", "&Yes", "&No", "OK", "Cancel" },
        { "NEDERLANDS", "nl", "&Ja", "&Nee", "OK", "Annuleren" },
        { "italiano", "it", "&Sì", "&No", "OK", "Annulla" },
        { "Chinese", "", "&Yes", "&No", "OK", "Cancel" },
    };
    // One object runs through the cases in order, so ENGLISH after FRANCAIS also proves that the
    // French texts are taken off again.
    QtStandardTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // An empty code marks a language without a translation: its first character is 0, so use()
        // must return false.
        EXPECT_EQ(texts.use(QString::fromUtf8(c.language)), *c.code != 0);
        EXPECT_EQ(texts.code(), QString::fromUtf8(c.code));
        const BoxTexts b = standardButtonTexts();
        EXPECT_EQ(b.yes, QString::fromUtf8(c.yes));
        EXPECT_EQ(b.no, QString::fromUtf8(c.no));
        EXPECT_EQ(b.ok, QString::fromUtf8(c.ok));
        EXPECT_EQ(b.cancel, QString::fromUtf8(c.cancel));
    }
}

TEST(QtStandardTexts, GoneOrMissingCatalogueLeavesQtsEnglish)
{
    {
        QtStandardTexts texts;
        ASSERT_TRUE(texts.use(QStringLiteral("FRANCAIS")));
        EXPECT_EQ(standardButtonTexts().yes, QStringLiteral("&Oui"));
    }
    EXPECT_EQ(standardButtonTexts().yes, QStringLiteral("&Yes")); // taken off with its owner

    QTemporaryDir empty;
    QtStandardTexts texts(empty.path());
    EXPECT_FALSE(texts.use(QStringLiteral("FRANCAIS")));
    EXPECT_EQ(texts.code(), QString());
    EXPECT_EQ(standardButtonTexts().yes, QStringLiteral("&Yes"));
}

} // namespace
