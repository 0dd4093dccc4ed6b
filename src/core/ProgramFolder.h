#pragma once
#include <QString>

// The program folder is the home of every file the program keeps (settings, language files,
// paired crosses, tables, bitmaps). It is the executable's folder unless a test points it
// elsewhere through setProgramFolder().

// The program folder with a trailing '/'.
QString programFolder();
// programFolder() + relative (relative uses '/').
QString programPath(const QString &relative);
// Points every later lookup at another folder; an empty text restores the executable's folder.
void setProgramFolder(const QString &folder);
