/*
 * Searches the constant table ShippedLanguages by id or by name. The results refer to the table
 * itself, so they stay valid for the whole run and must not be freed.
 */
#include "core/Languages.h"

const LanguageDescriptor& describe(Language language)
{
    // The position is searched for, so the enum and the table need not share an order.
    return ShippedLanguages[static_cast<std::size_t>(languageIndex(language))];
}

int languageIndex(Language language)
{
    for (std::size_t i = 0; i < ShippedLanguages.size(); ++i)
        if (ShippedLanguages[i].id == language)
            return int(i);
    return 0; // every language is shipped
}

const LanguageDescriptor* shippedLanguage(const QString& name)
{
    for (const LanguageDescriptor& l : ShippedLanguages)
        if (name == l.name)
            return &l;
    return nullptr;
}

const LanguageDescriptor* shippedLanguageIgnoringCase(const QString& name)
{
    for (const LanguageDescriptor& l : ShippedLanguages)
        if (name.compare(l.name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}
