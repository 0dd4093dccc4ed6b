#pragma once
#include "core/IniFile.h"

#include <QObject>
#include <QString>

class AnimationCatalogue;
class MessageTexts;
class QtStandardTexts;
class Settings;
class WindowTexts;
struct ProgramData;

// The language the program shows, one session for the whole run. Putting a language into force
// reads its file once and applies it to everything that draws nothing: the message texts, the
// window texts of the store, Qt's own texts and the animation names; then one signal tells the
// windows, each of which translates its controls (through the translation engine) and applies
// its own captions and fonts. Windows made later take the language in force from file().
class LanguageSession : public QObject
{
    Q_OBJECT
public:
    // Without Qt's texts, message boxes keep Qt's built-in English buttons.
    LanguageSession(Settings& settings, MessageTexts& messages, WindowTexts& windowTexts, AnimationCatalogue& catalogue,
        const ProgramData& data, QtStandardTexts* qtTexts = nullptr, QObject* parent = nullptr);

    // The first showing: the language of the settings comes into force, nothing is stored.
    void start();
    // A language chosen by the user: stored in the settings ([Language]; IniWriteError when the
    // file refuses it, and then nothing changes), put into force, and then the animation names
    // of the current targets are rebuilt in it (AnimationListError when a list of the settings
    // cannot be read: the windows already show the language).
    void change(const QString& language);

    bool started() const { return m_started; }
    // The language in force; empty before the start.
    QString language() const { return m_language; }
    // Its file as read when it came into force (empty before the start or without a file).
    const IniFile& file() const { return m_file; }
    const MessageTexts& messages() const { return m_messages; }
    const WindowTexts& windowTexts() const { return m_windowTexts; }

signals:
    // A language came into force (the start included).
    void languageChanged();

private:
    void putInForce(const QString& language);

    Settings& m_settings;
    MessageTexts& m_messages;
    WindowTexts& m_windowTexts;
    AnimationCatalogue& m_catalogue;
    const ProgramData& m_data;
    QtStandardTexts* m_qtTexts;
    bool m_started = false;
    QString m_language;
    IniFile m_file { QString() };
};
