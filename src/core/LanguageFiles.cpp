/*
 * Maps language names to files in the program folder's language folder and back, and builds the
 * keys and composed texts read from them. languageFileName() goes from a stored name to a path,
 * and ListLanguageFiles() from the folder's entries to names. Nothing is cached: both look at the
 * disk on each call, so files added or removed meanwhile are seen.
 */
#include "core/LanguageFiles.h"
#include "core/Languages.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString LanguageFolder = QStringLiteral("language");
const QString Extension = QStringLiteral(".ini");
} // namespace

QString languageFileName(const ProgramFolder& programFolder, const QString& language)
{
    // The name comes from the settings file: a name that would reach outside the language
    // folder names no file, and the windows keep their built-in texts.
    if (language.isEmpty() || language.contains(QLatin1Char('/')) || language.contains(QLatin1Char('\\'))
        || language.contains(QChar(0)) || language == QLatin1String(".") || language == QLatin1String(".."))
        return QString();
    QString exact = programFolder.file(LanguageFolder + QLatin1Char('/') + language + Extension);
    // The exact name is tried first, so where two files differ only in letter case the one spelled
    // as stored wins.
    if (QFileInfo(exact).isFile())
        return exact;
    const QDir folder(programFolder.file(LanguageFolder));
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(language + Extension, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    // No file matched: the path is still returned, and an IniFile made on it reads as empty.
    return exact;
}

QStringList ListLanguageFiles(const ProgramFolder& programFolder)
{
    // The folder's own order (no sorting); the pattern matches ".ini" in any letter case.
    const QDir folder(programFolder.file(LanguageFolder));
    QStringList out;
    const QStringList entries
        = folder.entryList({ QStringLiteral("*.ini") }, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& entry : entries) {
        // Ensures that the cut below removes exactly the four characters of the extension:
        // "ITALIANO.INI" gives "ITALIANO".
        if (!entry.endsWith(Extension, Qt::CaseInsensitive))
            continue;
        const QString name = entry.left(entry.size() - Extension.size());
        if (name == QLatin1String("LEDeditor") || name == QLatin1String("lededitor"))
            continue;
        out.append(name);
    }
    return out;
}

bool isShippedLanguage(const QString& language)
{
    return shippedLanguage(language) != nullptr;
}

QStringList yesNoCaptions(const QString& yesNo)
{
    // "YES/NO" gives "YES" and "NO"; a text of four characters or fewer gives an empty second
    // caption.
    return { yesNo.left(3), yesNo.mid(4) };
}

namespace TranslationKeys {
QString formCaption(const QString& form)
{
    return form + QStringLiteral(".Caption");
}
QString caption(const QString& form, const QString& component)
{
    return form + QLatin1Char('.') + component + QStringLiteral(".Caption");
}
QString hint(const QString& form, const QString& component)
{
    return form + QLatin1Char('.') + component + QStringLiteral(".Hint");
}
QString toolHint(const QString& form, const QString& component)
{
    // Differs from hint() only in letter case, which IniFile does not mind, so both keys find the
    // same line there.
    return form + QLatin1Char('.') + component + QStringLiteral(".hint");
}
QString radioCaption(const QString& form, const QString& component)
{
    return form + QLatin1Char('.') + component + QStringLiteral(".caption");
}
QString item(const QString& form, const QString& component, int index)
{
    // No dot stands before "Items": form "F", component "C" and index 2 give "F.CItems.2".
    return form + QLatin1Char('.') + component + QStringLiteral("Items.") + QString::number(index);
}
} // namespace TranslationKeys

QString translationTemplateFileName(const ProgramFolder& programFolder)
{
    return programFolder.file(QStringLiteral("example.ini"));
}

RandomPlayQuestion randomPlayQuestion(const IniFile& file)
{
    const auto part = [&file](const char* key) {
        return file.readString(QStringLiteral("Message"), QLatin1String(key), QString());
    };
    // The line breaks are added whether or not the parts exist, so the text is not empty even when
    // all four keys are missing.
    return { part("RandomEnable_Tip"),
        part("RandomEnable_C1") + QStringLiteral("\n\n") + part("RandomEnable_C2") + QLatin1Char('\n')
            + part("RandomEnable_C3") + QStringLiteral("\n\n") + part("RandomEnable_C4") };
}
