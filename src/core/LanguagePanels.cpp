#include "core/LanguagePanels.h"

int languagePanel(const QString& language, const LanguagePanelOrder& order, int fallback)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        if (language.compare(order[i], Qt::CaseInsensitive) == 0)
            return int(i);
    return fallback;
}
