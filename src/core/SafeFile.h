#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

class QImage;

// A file the system refused to write in full. message() is "Unable to write to <file>",
// followed by ": <reason>" when the cause is known (the folder that refused the temporary
// file, "No space left on device", ...); systemError() is the system's error number of that
// cause (ENOSPC, EROFS, ...), 0 when there is none.
class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(const QString& fileName, const QString& reason = QString(), int systemError = 0);
    QString fileName() const { return m_fileName; }
    QString reason() const { return m_reason; }
    int systemError() const { return m_systemError; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_fileName;
    QString m_reason;
    int m_systemError = 0;
};

// The one way the program replaces a file, text or binary: the new content goes to a new
// temporary file beside it, every write is checked, the file is synced to the disk and closed
// (which reports a deferred write error), and only then is it renamed over the old name. On any failure the
// temporary file is removed, the old file stays as it was and FileWriteError is thrown. An
// existing file keeps its permissions; a symbolic link keeps naming the file that receives
// the content. A file that already holds exactly these bytes is left as it is (no rewrite, no
// sync), unless its folder refuses new files, which fails as any other write there.
void writeFileWhole(const QString& fileName, const QByteArray& bytes);
// The same without an exception: false and the reason when the write was refused.
bool writeFileWhole(const QString& fileName, const QByteArray& bytes, QString* reason);
// The same for a caller that knows the file holds other bytes (it read the file and changed
// them): the file is not read back first to compare.
bool writeChangedFileWhole(const QString& fileName, const QByteArray& bytes, QString* reason);

// Whether the new content is forced onto the disk before the rename. Files the program can make
// again (bitmaps drawn from a table) skip it, since hundreds of syncs would make opening a list
// slow: their old file is removed just before the rename, so a failure may leave the name
// without a file, but never with a part of one.
enum class SyncToDisk { Yes, No };

// Files that belong together (a table and its blob file): each one is written in full under
// a temporary name first; the renames follow, in the given order, only when all were written.
// From before the first rename until after the last, a note beside the last file
// (".<its name>.group") names the temporaries: a group cut between its renames by a crash is
// finished by finishCutGroup, so that the files never stay a mix of old and new ones (files
// written without a sync, which the program can make again, keep no note).
void writeFilesWhole(const QVector<QPair<QString, QByteArray>>& files, SyncToDisk sync = SyncToDisk::Yes);

// What finishCutGroup found beside a group's last file.
enum class CutGroup {
    None, // no note: nothing to finish
    Finished, // the temporaries the note named were put in place and the note removed
    Ignored, // the note named something else than the group's own temporaries: removed, nothing renamed
    Refused, // a rename was refused; the note stays for a later try
};

// Finishes the group of files (groupFiles, in their order; the last one carries the note) when
// its commit was cut between its renames: the temporaries the note names and that are still
// there are renamed into place, then the note goes. A note is followed only when every line
// names a temporary the writer makes for one of these files (".<file name>.<id>.tmp"), in the
// folder of the note, without control bytes; any other note is removed without renaming
// anything, with a line in the log. The reason is set when a rename is refused.
CutGroup finishCutGroup(const QStringList& groupFiles, QString* reason = nullptr);

// The names the writer gives its own files beside the files it writes: a temporary file
// (".<name>.<id>.tmp") and a group's note (".<name>.group"); for the note, the group's last file.
bool isSafeWriterTemporaryName(const QString& fileName);
bool isGroupNoteName(const QString& fileName);
QString groupFileOfNote(const QString& notePath);

// Encodes the picture in the format ("BMP", "PNG", ...) and writes it as above; throws
// FileWriteError when it cannot be encoded or written.
void writeImageWhole(const QString& fileName, const QImage& image, const char* format);
