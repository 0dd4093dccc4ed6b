/*
 * Keeps the offered animations in the shared program data as two lists read by the same index, one
 * of numbers and one of names. The start-up load takes numbers from one settings section and makes
 * up names by position. A later rebuild takes the numbers from comma-separated lists chosen by the
 * targets, and only then looks up the names, because their count and sometimes their keys depend
 * on the numbers. The path functions turn a one-based position in the number list into a preview
 * file path, without checking that the file exists.
 */
#include "core/AnimationCatalogue.h"
#include "core/Languages.h"
#include "core/SettingsKeys.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/Settings.h"

#include <QRegularExpression>

namespace {

// Entries are separated by commas; a blank also separates entries.
QStringList splitEntries(const QString& list)
{
    // Splitting an empty text would give one empty entry, which GetAnimationList rejects as a bad
    // number. As an example of the splitting below, "1,2 3,,4" gives "1", "2", "3", an empty entry
    // and "4".
    if (list.trimmed().isEmpty())
        return {};
    QStringList entries;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QStringList words = part.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty())
            entries.append(QString()); // an empty entry between two commas
        else
            entries.append(words);
    }
    return entries;
}

} // namespace

// toStdString writes UTF-8, which message() relies on when it reads what() back.
AnimationListError::AnimationListError(const QString& key, const QString& entry)
    : std::runtime_error(
        QStringLiteral("'%1' is not a valid integer value ([AnimationList] %2)").arg(entry, key).toStdString())
{
}

AnimationCatalogue::AnimationCatalogue(ProgramData& data, const Settings& settings, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_settings(settings)
{
}

void AnimationCatalogue::loadStartupCatalogue(const IniFile& settings)
{
    m_data.AnimationNames.clear();
    m_data.LanguageAniList = readSetting(settings, SettingsKeys::LanguageAni);
    const QStringList lines = settings.sectionLines(QStringLiteral("Animination"));
    int appended = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int eq = line.indexOf(QLatin1Char('='));
        // The number stands after the nine-character key prefix, before the "=".
        if (eq <= 9 || !line.endsWith(QLatin1Char('1')))
            continue;
        // The count of offered animations is one byte: at most 255.
        if (appended == 255)
            break;
        bool ok = false;
        const int number = line.mid(9, eq - 9).trimmed().toInt(&ok);
        if (!ok)
            continue; // a line without a number offers nothing
        m_data.AnimationNumbers.append(static_cast<quint8>(number));
        ++appended;
    }
    // These names count positions, not animation numbers: numbers 5 and 9 become "Animination 1"
    // and "Animination 2".
    for (int k = 1; k <= appended; ++k)
        m_data.AnimationNames.append(QStringLiteral("Animination ") + QString::number(k));
    emit namesChanged();
}

void AnimationCatalogue::GetAnimationList(int lmk_qxid, bool lVRIsExist)
{
    GetAnimationList(lmk_qxid, lVRIsExist, m_settings.profile(m_settings.languageFile()));
}

// A class above 1 uses ZNList whatever lVRIsExist says; lower classes use MKList. SpecilList goes
// in front unless a lower class has lVRIsExist set, so its entries take the lowest positions.
// RandomAnimationsVR is written in the VR branch alone and otherwise keeps its value.
void AnimationCatalogue::GetAnimationList(int lmk_qxid, bool lVRIsExist, const IniFile& languageFile)
{
    const QString section = QStringLiteral("AnimationList");
    QString mainKey;
    QString firstKey;
    {
        const IniFile settings = m_settings.file();
        auto read = [&](const char* key) { return settings.readString(section, QLatin1String(key), QString()); };
        if (lmk_qxid > 1) {
            mainKey = QStringLiteral("ZNList");
            firstKey = QStringLiteral("SpecilList");
            m_data.RandomAnimations = read("RandomList");
        } else if (lVRIsExist) {
            mainKey = QStringLiteral("MKList");
            m_data.RandomAnimations = read("RandomList_MK");
            m_data.RandomAnimationsVR = read("RandomList_VR");
        } else {
            mainKey = QStringLiteral("MKList");
            firstKey = QStringLiteral("SpecilList");
            m_data.RandomAnimations = read("RandomList_MK");
        }
        QList<QPair<QString, QStringList>> lists;
        if (!firstKey.isEmpty())
            lists.append({ firstKey, splitEntries(settings.readString(section, firstKey, QString())) });
        lists.append({ mainKey, splitEntries(settings.readString(section, mainKey, QString())) });

        int count = 0;
        for (const auto& list : lists) {
            for (const QString& entry : list.second) {
                ++count;
                // Resizing to the running count discards the former numbers at the first entry: 24
                // old ones shrink to 1, then the list grows with what is read. No old tail can
                // remain behind a shorter list.
                m_data.AnimationNumbers.resize(count);
                bool ok = false;
                const int value = entry.toInt(&ok, 10);
                if (!ok) {
                    m_data.AnimationNumbers[count - 1] = 0;
                    throw AnimationListError(list.first, entry);
                }
                m_data.AnimationNumbers[count - 1] = static_cast<quint8>(value);
            }
        }
        // With no entry at all the former numbers stay (the start-up list, for example).
    }

    const LanguageDescriptor* shipped = shippedLanguage(m_settings.language());
    const bool byNumber = shipped && shipped->animationNamesByNumber;
    // One pass over the translations, then a lookup per animation: linear in both lengths.
    const QHash<QString, QString> translations = languageFile.sectionValues(QStringLiteral("Translations"));
    m_data.AnimationNames.clear();
    for (int i = 0; i < m_data.AnimationNumbers.size(); ++i) {
        // For number 144 at index 1 the key ends in 143 when names go by number, and in 1 when
        // they go by place. A missing key adds an empty name, so names and numbers stay aligned.
        const int k = byNumber ? m_data.AnimationNumbers[i] - 1 : i;
        m_data.AnimationNames.append(
            translations.value(QStringLiteral("filetypeform.combobox2items.") + QString::number(k)));
    }
    emit namesChanged();
}

// Only names change here. The place is used even for a language whose names GetAnimationList looks
// up by number.
void AnimationCatalogue::translateNames(const IniFile& languageFile)
{
    for (int i = 0; i < m_data.AnimationNames.size(); ++i)
        m_data.AnimationNames[i] = languageFile.readString(translationsSection(),
            TranslationKeys::item(QStringLiteral("filetypeForm"), QStringLiteral("ComboBox2"), i),
            m_data.AnimationNames[i]);
    emit namesChanged();
}

QString GetAnimationSwfPath(const ProgramData& data, const Settings& settings, quint8 kind, int position)
{
    if (kind > 1 || position < 1 || position > data.AnimationNumbers.size())
        return QString();
    const int n = data.AnimationNumbers[position - 1];
    const QString language = settings.language();
    // The number is looked up with three digits, so 7 is searched for as "007".
    const bool languageSpecific = data.LanguageAniList.contains(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));

    const LanguageDescriptor* shipped = shippedLanguage(language);
    QString folder;
    // Number 7 as a static preview gives "/video/Ani_Static/7.swf" here, also for a shipped
    // language without a folder of its own. With a folder "X" the other branch gives
    // "/video/SAnimination/X/S/7.swf".
    if (!languageSpecific || (shipped && shipped->animationFolder.isEmpty())) {
        folder = kind == 0 ? QStringLiteral("/video/") : QStringLiteral("/video/Ani_Static/");
    } else {
        if (!shipped)
            return QString();
        folder = QStringLiteral("/video/SAnimination/") + shipped->animationFolder
            + (kind == 0 ? QStringLiteral("/") : QStringLiteral("/S/"));
    }
    QString base = settings.folder().path();
    // A path such as a root folder ends in a slash already, which would double the one that starts
    // the folder part.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + folder + QString::number(n) + QStringLiteral(".swf");
}

QString GetAnimationGifPath(const ProgramData& data, const Settings& settings, quint8 kind, int position)
{
    return GetAnimationSwfPath(data, settings, kind, position).replace(QStringLiteral("swf"), QStringLiteral("gif"));
}
