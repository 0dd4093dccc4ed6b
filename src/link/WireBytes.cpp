/*
 * Turns text into wire bytes, one for each UTF-16 unit.
 */
#include "link/WireBytes.h"

QByteArray lowBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF));
    return out;
}
