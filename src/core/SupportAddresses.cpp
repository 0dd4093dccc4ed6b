/*
 * Reads the support mail setting, strips outer blanks and a "mailto:" prefix, and checks the rest
 * against a pattern before using it.
 */
#include "core/SupportAddresses.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"

#include <QRegularExpression>

bool isPlainMailAddress(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return plain.match(text).hasMatch();
}

QString supportMailAddress(const Settings& settings)
{
    using SettingsKeys::SupportMail;
    QString address = settings.read(SupportMail).trimmed();
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address = address.mid(7);
    return isPlainMailAddress(address) ? address : QString::fromUtf8(SupportMail.def);
}
