#pragma once
#include <QString>

// The maker's support addresses that windows show and open.

// Whether the text is one plain mail address (name@domain.tld, nothing around it): only such
// an address becomes a mail link.
bool isPlainMailAddress(const QString& text);
