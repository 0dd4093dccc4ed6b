/*
 * Holds the message texts by key and composes the two boxes that need more than one of them.
 * reload() walks keys(), asks sectionOf() where each key lives and overwrites the table entry by
 * entry, so texts of the previous language serve as defaults. The box functions read the table
 * only, and so speak the language loaded last.
 */
#include "core/MessageTexts.h"

#include "core/IniFile.h"
#include "core/SafeFile.h"

#include <QDir>

#include <cerrno>

namespace {
// Used twice: keys() includes this list, and sectionOf() sends its members to [NewMessage]. A key
// added here is therefore both loaded and looked up in the right section.
const QStringList NewMessageKeys = {
    QStringLiteral("ProgramName"),
    QStringLiteral("ProgramCName"),
    QStringLiteral("AskSavetext"),
    QStringLiteral("HISTORYTIME"),
    QStringLiteral("HISTORYNAME"),
    QStringLiteral("AskTimeClose"),
};
}

const QStringList& MessageTexts::keys()
{
    static const QStringList all = QStringList {
        // [Message]
        QStringLiteral("nofile"),
        QStringLiteral("Sending"),
        QStringLiteral("SetError"),
        QStringLiteral("NoAnswer"),
        QStringLiteral("AnswerError"),
        QStringLiteral("SendingOk"),
        QStringLiteral("portSetError"),
        QStringLiteral("portopenError"),
        QStringLiteral("strlenError"),
        QStringLiteral("DeleteALL"),
        QStringLiteral("SystemMSG"),
        QStringLiteral("Typetext"),
        QStringLiteral("selectAfun"),
        QStringLiteral("Savehint"),
        QStringLiteral("Sendhint"),
        QStringLiteral("RegisterEndRstar"),
        QStringLiteral("YES_NO"),
        QStringLiteral("Registerfirst"),
        QStringLiteral("Registerinfo"),
        QStringLiteral("StartPreview"),
        QStringLiteral("StopPreview"),
        QStringLiteral("AnotherRester"),
    } + NewMessageKeys + QStringList {
        // [Message], loaded and shown nowhere
        QStringLiteral("checkserial"),
        QStringLiteral("settimeok"),
        QStringLiteral("ReadFAQ"),
        QStringLiteral("Title_a"),
        QStringLiteral("Title_b"),
        QStringLiteral("Title_c"),
        QStringLiteral("Title_d"),
        // [Message], the box of a file or an address the desktop could not open
        QStringLiteral("OpenFailed"),
        QStringLiteral("OpenByHand"),
        // [Message], the box of a file the system refused to write
        QStringLiteral("WriteRefused"),
        QStringLiteral("DiskFull"),
        QStringLiteral("FolderRefused"),
    };
    return all;
}

QString MessageTexts::sectionOf(const QString& key)
{
    // The comparison minds letter case, and a key not in the list, even an unknown one, is given
    // "Message".
    return NewMessageKeys.contains(key) ? QStringLiteral("NewMessage") : QStringLiteral("Message");
}

void MessageTexts::reload(const IniFile& languageFile)
{
    // Only a missing key keeps the old text; a key present with an empty value replaces it with an
    // empty one.
    for (const QString& key : keys())
        m_texts.insert(key, languageFile.readString(sectionOf(key), key, m_texts.value(key)));
}

QString MessageTexts::openFailedText(const QString& target) const
{
    const QString failed = text(QStringLiteral("OpenFailed"));
    const QString byHand = text(QStringLiteral("OpenByHand"));
    if (failed.isEmpty() || byHand.isEmpty())
        return {};
    // arg() would drop the target from a text without %1, so it is then appended after a space.
    const QString named
        = failed.contains(QLatin1String("%1")) ? failed.arg(target) : failed + QLatin1Char(' ') + target;
    return named + QStringLiteral("\n\n") + byHand;
}

QString MessageTexts::writeRefusedText(const FileWriteError& error) const
{
    // An empty text counts as not given, so the English stands in both before the first reload()
    // and for a blank entry.
    const auto textOr = [this](const char* key, const char* english) {
        const QString t = text(QLatin1String(key));
        return t.isEmpty() ? QString::fromLatin1(english) : t;
    };
    const QString refused = textOr("WriteRefused", "Unable to write %1.");
    const QString file = QDir::toNativeSeparators(error.fileName());
    QString out = refused.contains(QLatin1String("%1")) ? refused.arg(file) : refused + QLatin1Char(' ') + file;
    QString cause;
    // These are errno values; a used-up quota (EDQUOT) is told as a full disk. With no texts
    // loaded, ENOSPC on "/a/b.ini" gives "Unable to write /a/b.ini.", a blank line and the English
    // "The disk is full" sentence.
    switch (error.systemError()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        cause = textOr("DiskFull", "The disk is full, or the file is larger than this system allows.");
        break;
    case EROFS:
    case EACCES:
    case EPERM:
        cause = textOr("FolderRefused", "The folder is read-only or does not allow this program to write there.");
        break;
    default:
        cause = error.reason();
        break;
    }
    // The reason may be unknown and empty; the blank line is then left out too.
    if (!cause.isEmpty())
        out += QStringLiteral("\n\n") + cause;
    return out;
}
