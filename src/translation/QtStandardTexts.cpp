/*
 * Keeps at most one Qt translation catalogue installed on the application. A language name is
 * turned into a catalogue code, and the matching file is loaded and swapped in for the previous
 * one. Without a code or a loadable file, no catalogue stays installed.
 */
#include "translation/QtStandardTexts.h"
#include "core/Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QtStandardTexts::QtStandardTexts(const QString& folder)
    : m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)
{
}

QtStandardTexts::~QtStandardTexts()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtStandardTexts::codeOfLanguage(const QString& language)
{
    const LanguageDescriptor* shipped = shippedLanguageIgnoringCase(language.trimmed());
    return shipped ? QString(shipped->qtCode) : QString();
}

bool QtStandardTexts::use(const QString& language)
{
    const QString code = codeOfLanguage(language);
    if (code == m_code && (m_translator || code.isEmpty()))
        return m_translator != nullptr;
    // Every installation or removal re-translates the open windows' Qt texts, so the old
    // catalogue goes only once the new one is loaded.
    std::unique_ptr<QTranslator> next;
    if (!code.isEmpty()) {
        next = std::make_unique<QTranslator>();
        if (!next->load(QStringLiteral("qtbase_") + code, m_folder))
            next.reset();
    }
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    // The assignment destroys the old translator, which is why it was taken off the application
    // just above.
    m_translator = std::move(next);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
    // A failed load leaves the code empty, so the next request for that language tries again.
    m_code = m_translator ? code : QString();
    return m_translator != nullptr;
}
