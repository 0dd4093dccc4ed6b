#pragma once
#include <QString>

// Before a device key of the settings file is written the program makes "tiaoping.ini" of
// the current folder writable (gives the owner write permission, the Linux form of clearing
// the read-only attribute). False when the file is missing there or the permission cannot be
// changed; the caller then leaves its keys unwritten and goes on.
bool ClearSettingsReadOnly(const QString& relativeName = QStringLiteral("tiaoping.ini"));
