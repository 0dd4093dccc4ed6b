/*
 * Looks the language up among the shipped ones and resolves its FAQ file's path.
 */
#include "ui/FaqDocument.h"
#include "core/Languages.h"

#include "core/ProgramFolder.h"

QString faqDocumentFor(const ProgramFolder& folder, const QString& language)
{
    const LanguageDescriptor* shipped = shippedLanguage(language);
    return shipped ? folder.file(shipped->faqFile) : QString();
}
