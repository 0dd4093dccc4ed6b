#pragma once
#include <QLocale>
#include <QString>

#include <optional>

// The texts the upgrade window shows for a firmware version value (the date YYMMDD read from
// an E4 reply or a firmware file, see UpgradeFrame.h), the comparable numbers made
// from those texts, and the compatibility rule between a cross's version and a package's.

// The version text of a version value: the release name of the date range the value's integer
// part falls in, followed by that integer ("6.3.00 190826"); "5.0.53" alone up to 140711 and
// an empty text above 500512. A serial number holding "OJ" gets "1.1" above 140711, else "1.0".
QString VersionText(double versionValue, const QString& serialNumber = QString());

// True for the serial numbers of the OJ crosses, which are shown but never upgraded.
bool IsOjSerial(const QString& serialNumber);

// The comparable number of a version text: every "." removed and the blank turned into the
// locale's decimal separator ("6.3.00 190826" -> 6300.190826). Empty when the text does not
// read as a number (an empty version text among them).
std::optional<double> ComparableVersion(const QString& versionText, const QLocale& locale = QLocale());

// "NO" when the cross runs a 5.x release and the package is 6.x, or when the cross's version
// is newer than the package's; "YES" otherwise. Empty when a text does not read as a number.
QString Compatibility(const QString& currentText, const QString& packageText, const QLocale& locale = QLocale());

// The firmware need not be sent to a cross running 6.2.20 or later when the package brings a
// "Config.ini": its options and animations are enough.
bool FirmwareSkippable(double currentComparable, bool packageHasConfig);
