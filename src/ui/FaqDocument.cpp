#include "ui/FaqDocument.h"

#include "core/ProgramFolder.h"

QString faqDocumentFor(const ProgramFolder& folder, const QString& language)
{
    static const struct {
        const char* language;
        const char* file;
    } documents[] = {
        { "FRANCAIS", "FAQ/FAQ_fr.pdf" },
        { "ENGLISH", "FAQ/FAQ_en.pdf" },
        { "NEDERLANDS", "FAQ/FAQ_hol.pdf" },
        { "ITALIANO", "FAQ/FAQ_it.pdf" },
    };
    for (const auto& d : documents)
        if (language == QLatin1String(d.language))
            return folder.file(QLatin1String(d.file));
    return {};
}
