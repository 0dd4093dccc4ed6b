/*
 * Judges a key press by its modifiers and the first UTF-16 unit of its text.
 */
#include "kit/CharacterKey.h"

#include <QKeyEvent>

bool isCharacterKey(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const char16_t c = text.at(0).unicode();
    // Control codes fail: Backspace (0x08) and Delete (0x7F) are refused, "a" (0x61) passes.
    return c >= 0x20 && c != 0x7F;
}
