/*
 * Puts a language into force across the program. Start-up and a user's choice share one private
 * step, which reads the language file, refreshes the shared texts and signals the windows. A
 * user's choice is stored before that step, and the target's animation list is rebuilt after it.
 */
#include "translation/LanguageSession.h"

#include "core/AnimationCatalogue.h"
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/Settings.h"
#include "core/WindowTexts.h"
#include "translation/QtStandardTexts.h"

LanguageSession::LanguageSession(Settings& settings, MessageTexts& messages, WindowTexts& windowTexts,
    AnimationCatalogue& catalogue, const ProgramData& data, QtStandardTexts* qtTexts, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_messages(messages)
    , m_windowTexts(windowTexts)
    , m_catalogue(catalogue)
    , m_data(data)
    , m_qtTexts(qtTexts)
{
}

void LanguageSession::start()
{
    putInForce(m_settings.language());
}

void LanguageSession::change(const QString& language)
{
    m_settings.setLanguage(language);
    putInForce(language);
    // After the windows: the add form's list, translated with them by place, then shows the
    // names of the targets in this language.
    m_catalogue.GetAnimationList(m_data.TargetModelClass, m_data.TargetHasVR != 0, m_file);
}

void LanguageSession::putInForce(const QString& language)
{
    // Both are set before the signal, because the window translator does nothing while started()
    // is false.
    m_language = language;
    m_started = true;
    m_file = m_settings.profile(m_settings.languageFile(language));
    m_messages.reload(m_file);
    // Takes the message texts too, so they have to be reloaded first.
    m_windowTexts.apply(m_file, language, m_messages);
    if (m_qtTexts)
        m_qtTexts->use(language);
    m_catalogue.translateNames(m_file);
    emit languageChanged();
}
