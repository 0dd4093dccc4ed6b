#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class FileWriteError;
class IniFile;

// The 40 message texts of the current language (sections "Message" and "NewMessage" of the
// language file). Empty until a language file provides them; a key missing from a later
// file keeps the previous language's text.
class MessageTexts
{
public:
    // The keys in their table order, with their section.
    static const QStringList& keys();
    static QString sectionOf(const QString& key);

    QString text(const QString& key) const { return m_texts.value(key); }
    QString operator[](const QString& key) const { return text(key); }
    void setText(const QString& key, const QString& value) { m_texts.insert(key, value); }
    // Reads every key from the language file, its current value as the default.
    void reload(const IniFile& languageFile);
    void clear() { m_texts.clear(); }

    // The box for a file or an address the desktop could not open: "OpenFailed" with %1 the
    // target (put after it when the text has no %1), a blank line, "OpenByHand". Empty while
    // the language gives only one of them or none: the opener then says it in English.
    QString openFailedText(const QString& target) const;
    // The box of a file the system refused to write: "WriteRefused" with %1 the file, a blank
    // line and the cause: "DiskFull" for a full disk or a file-size limit, "FolderRefused" for
    // a read-only place or one without permission, the system's own words for any other. A
    // text the language does not give is said in English.
    QString writeRefusedText(const FileWriteError& error) const;

private:
    QHash<QString, QString> m_texts;
};
