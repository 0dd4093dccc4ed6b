/*
 * Picks a window's panel in two steps: name to shipped language, then its id to a place in order.
 */
#include "core/LanguagePanels.h"

int languagePanel(const QString& language, const LanguagePanelOrder& order, int fallback)
{
    const LanguageDescriptor* shipped = shippedLanguageIgnoringCase(language);
    if (!shipped)
        return fallback;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == shipped->id)
            return int(i);
    return fallback;
}
