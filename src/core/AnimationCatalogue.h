#pragma once
#include "core/ProgramData.h"

#include <QObject>
#include <QString>

#include <stdexcept>

class IniFile;
class Settings;

// An [AnimationList] entry that is not a decimal number; the rebuild stopped at it.
class AnimationListError : public std::runtime_error
{
public:
    explicit AnimationListError(const QString& key, const QString& entry);
    QString message() const { return QString::fromUtf8(what()); }
};

// The animations offered for the current targets: their numbers on the cross, their names in
// the add form, the random-play lists and the preview files, kept in ProgramData.
class AnimationCatalogue : public QObject
{
    Q_OBJECT
public:
    AnimationCatalogue(ProgramData& data, const Settings& settings, QObject* parent = nullptr);

    // The first showing: LanguageAniList from [MKAnimination] and the start-up list from
    // [Animination] with positional names "Animination 1", "Animination 2", ...
    void loadStartupCatalogue(const IniFile& settings);

    // Rebuilds AnimationNumbers, the random-play lists and the names for a model class
    // (-1..3) and whether a VR-family cross is targeted. Throws AnimationListError when a
    // list entry is not a number: the numbers before it stay, followed by one 0, and the
    // names are not rebuilt.
    // The names come from the file of the current language, read here...
    void GetAnimationList(int lmk_qxid, bool lVRIsExist);
    // ...or from a language file already read (a change of language reads it once).
    void GetAnimationList(int lmk_qxid, bool lVRIsExist, const IniFile& languageFile);

    // The names in a language by their place in the list, as the add form's list is translated
    // as a window: [Translations] "filetypeForm.ComboBox2Items." followed by the place; a name
    // the file lacks stays as it is.
    void translateNames(const IniFile& languageFile);

signals:
    void namesChanged(); // AnimationNames was rebuilt

private:
    ProgramData& m_data;
    const Settings& m_settings;
};

// The preview file of the animation at content code `position` (1-based in AnimationNumbers):
// kind 0 moving, 1 static. Empty when there is none (other kinds, a language-specific
// animation under another language, a position outside the list). The folder and the current
// language come from the settings.
QString GetAnimationSwfPath(const ProgramData& data, const Settings& settings, quint8 kind, int position);
// The same path with every "swf" replaced by "gif".
QString GetAnimationGifPath(const ProgramData& data, const Settings& settings, quint8 kind, int position);
