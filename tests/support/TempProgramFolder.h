#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "core/ProgramFolder.h"

// A fresh program folder for one test, handed to the objects under test through folder().
// Helpers write and read files relative to it.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString path() const; // with a trailing '/'
    QString file(const QString& relative) const; // path() + relative
    void write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;
    // Copies a shipped file or folder from the source tree's data/ into this folder.
    void copyShipped(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// The source tree's root (for fixtures and the shipped data folder).
QString sourceDir();
