#pragma once
#include <QString>

// The program folder is the home of every file the program keeps (settings, language files,
// paired crosses, tables, bitmaps): the executable's folder, or the folder the start-up code
// or a test names. A plain value, handed to whatever needs a path in it.
class ProgramFolder
{
public:
    // The folder as given, made absolute; an empty text names the executable's folder.
    explicit ProgramFolder(const QString& folder = QString());

    // The folder with a trailing '/'.
    QString path() const { return m_path; }
    // path() + relative (relative uses '/').
    QString file(const QString& relative) const { return m_path + relative; }

    // The folder of the running executable (the current folder before the application
    // object exists).
    static QString executableFolder();

private:
    QString m_path;
};
