// Every translatable text of every translated window has its key in each shipped language
// file. A window's controls take part through their ControlKind marking; its keys are those
// that translationKeysOf() lists for the window as it is built, and those of the window texts
// that no control carries.
#include "app/ProcessObjects.h"
#include "app/widgets/ProgramWindows.h"
#include "core/IniFile.h"
#include "kit/FormRegistry.h"
#include "support/TempProgramFolder.h"
#include "translation/widgets/Translator.h"

#include "core/ProgramData.h"
#include "history/HistoryBrowser.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/TargetChoice.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(TranslationCoverage, EveryWindowTextHasItsKeyInEachShippedLanguage)
{
    TempProgramFolder folder;
    folder.copyShipped("tiaoping.ini");
    folder.copyShipped("language");
    // All windows of the program, built as the program builds them.
    ProcessObjects objects(folder.folder());
    ProgramWindows windows(objects);
    windows.createAll();
    FormRegistry& forms = windows.forms();

    // Only these windows follow the language; the others carry their texts per language.
    QStringList keys;
    for (const QString& form : translatedFormNames()) {
        QWidget* w = forms.find(form);
        ASSERT_NE(w, nullptr) << "no window named " << form.toStdString();
        keys += translationKeysOf(w);
        // The texts no control carries any more are written into the template with the window.
        for (const auto& text : objects.windowTexts.templateTexts(form))
            keys.append(text.first);
    }
    // The YES/NO groups of the main window take their captions from the message YES_NO; the
    // program title (lbl4) is the settings file's caption, the same in every language.
    keys.removeIf([](const QString& key) {
        return key == QLatin1String("tpform.lbl4.Caption") || key.startsWith(QLatin1String("tpform.rg1Items."))
            || key.startsWith(QLatin1String("tpform.rg2Items."))
            || key.startsWith(QLatin1String("tpform.cxrdgrp1Items."));
    });
    keys.removeDuplicates();

    for (const char* language : { "FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO" }) {
        const IniFile file(sourceDir() + QStringLiteral("/data/language/") + QLatin1String(language) + ".ini");
        QStringList missing;
        for (const QString& key : std::as_const(keys))
            if (!file.valueExists(QStringLiteral("Translations"), key))
                missing.append(key);
        EXPECT_TRUE(missing.isEmpty()) << language << " lacks " << missing.size() << " keys:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace
