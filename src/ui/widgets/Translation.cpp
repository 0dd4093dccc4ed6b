/*
 * Both functions have empty bodies: calls return at once, changing nothing.
 */
#include "ui/widgets/Translation.h"

void ApplyLanguage(const QString &, QWidget *) {}
void DumpFormTexts(QWidget *) {}
