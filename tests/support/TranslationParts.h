#pragma once
// Header only: the tests that use it link the translation libraries.
#include "core/AnimationCatalogue.h"
#include "core/IniFile.h"
#include "core/ProcessState.h"
#include "core/ProgramData.h"
#include "core/Settings.h"
#include "core/WindowTexts.h"
#include "translation/LanguageSession.h"
#include "translation/widgets/Translator.h"

// What follows the language in a test, built as the program builds it over the test's own
// settings, message texts and window registry: the window texts, the language session, the
// process state with the program title "Quorvantel" and the translation engine.
struct TranslationParts {
    TranslationParts(Settings& settings, MessageTexts& messages, FormRegistry& forms)
        : settings(settings)
        , session(settings, messages, windowTexts, catalogue, data)
        , translator(session, settings.folder(), forms, state)
    {
        state.ApplicationTitle = QStringLiteral("Quorvantel");
    }

    // One window translated with the file of a language, by the engine's rules alone.
    void apply(const QString& language, QWidget* window)
    {
        translator.ApplyLanguage(IniFile(settings.languageFile(language)), window);
    }

    Settings& settings;
    WindowTexts windowTexts;
    ProgramData data;
    AnimationCatalogue catalogue { data, settings };
    LanguageSession session;
    ProcessState state; // the program title
    Translator translator;
};
