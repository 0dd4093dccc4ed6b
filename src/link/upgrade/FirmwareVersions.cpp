/*
 * Turns a cross's numeric version into display text, and such texts back into numbers that can be
 * compared. Compatibility and FirmwareSkippable base their answers on those numbers.
 */
#include "link/upgrade/FirmwareVersions.h"

#include "link/UpgradeFrame.h"

#include <algorithm>
#include <cmath>

namespace {

struct Range {
    qint64 upTo; // the last integer of the range
    const char* name; // release name, ending in a blank
};

// Ranges after the first row (<= 140711), in order; above the last one the text is empty.
const Range kRanges[] = {
    { 150605, "5.0.53 " },
    { 150606, "6.0.00 " },
    { 150612, "5.0.53 " },
    { 150703, "5.0.55 " },
    { 160613, "6.0.00 " },
    { 170913, "6.0.10 " },
    { 190122, "6.2.00 " },
    { 190414, "6.2.10 " },
    { 190825, "6.2.20 " },
    { 240429, "6.3.00 " },
    { 500512, "6.4.00 " },
};

} // namespace

bool IsOjSerial(const QString& serialNumber)
{
    return serialNumber.contains(QLatin1String("OJ"));
}

QString VersionText(double versionValue, const QString& serialNumber)
{
    const double whole = std::floor(versionValue);
    // Clamped because converting a double outside the range of qint64 is undefined; an infinite
    // value or NaN counts as 0 and so reads as the oldest version.
    const qint64 v = std::isfinite(whole) ? qint64(std::clamp(whole, -1e15, 1e15)) : 0;
    if (IsOjSerial(serialNumber))
        return v > 140711 ? QStringLiteral("1.1") : QStringLiteral("1.0");
    if (v <= 140711)
        return QStringLiteral("5.0.53");
    // The first row that reaches v wins, so the rows must stay in ascending order: 150606 gives
    // "6.0.00 150606", but 150607 gives "5.0.53 150607".
    for (const Range& r : kRanges) {
        if (v <= r.upTo)
            return QString::fromLatin1(r.name) + QString::number(v);
    }
    return QString();
}

std::optional<double> ComparableVersion(const QString& versionText, const QLocale& locale)
{
    QString text = versionText;
    // The dots go first, or a decimal point put in for the blank would be removed as well. "6.2.20
    // 190825" becomes 6220.190825: the release before the separator, the number after it. A second
    // blank makes the text unreadable.
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(' '), LocaleDecimalSeparator(locale));
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = reader.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString Compatibility(const QString& currentText, const QString& packageText, const QLocale& locale)
{
    const std::optional<double> current = ComparableVersion(currentText, locale);
    const std::optional<double> package = ComparableVersion(packageText, locale);
    if (!current || !package)
        return QString();
    // Needed because going from 5 to 6 is a rise in number, which the comparison below would
    // accept. Equal versions give YES.
    if (currentText.startsWith(QLatin1Char('5')) && packageText.startsWith(QLatin1Char('6')))
        return QStringLiteral("NO");
    return *current > *package ? QStringLiteral("NO") : QStringLiteral("YES");
}

bool FirmwareSkippable(double currentComparable, bool packageHasConfig)
{
    // Release 6.2.20 or later qualifies: 6220.190825 does, 6210.190414 does not.
    return packageHasConfig && std::floor(currentComparable) >= 6220;
}
