#include "core/SupportAddresses.h"

#include <QRegularExpression>

bool isPlainMailAddress(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return plain.match(text).hasMatch();
}
