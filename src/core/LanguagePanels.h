#pragma once
#include "core/Languages.h"

#include <QString>

#include <array>

// Some windows carry one panel (or page) per shipped language instead of translated texts and
// show the one of the current language. Each window lists its panels' languages in its own order.
using LanguagePanelOrder = std::array<Language, 4>;

namespace LanguagePanels {
// The usual order of such panels (pnl1 to pnl4).
inline constexpr LanguagePanelOrder FrenchEnglishDutchItalian { Language::French, Language::English, Language::Dutch,
    Language::Italian };
} // namespace LanguagePanels

// The index in `order` of the panel of `language`, the letter case not minded as for the
// language files ("English" reads ENGLISH.ini, so it shows the English panel too). Any other
// language gives `fallback`: the window's default, or the panel it showed last.
int languagePanel(const QString& language, const LanguagePanelOrder& order, int fallback);
