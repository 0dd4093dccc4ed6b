#pragma once
#include <QString>

class Settings;

// The maker's support addresses that windows show and open.

// Whether the text is one plain mail address (name@domain.tld, nothing around it): only such
// an address becomes a mail link.
bool isPlainMailAddress(const QString& text);

// The support mail address of the settings, plain (a leading "mailto:" is dropped); the
// default when the setting holds no plain address.
QString supportMailAddress(const Settings& settings);
