/*
 * Saves the active program list as a Paradox table and reads such a table back into the list.
 * Writing gathers item, list row and date window into one 36-field record per row, with ten
 * bitmaps embedded. Reading reverses this: it writes the bitmaps of text rows back to disk,
 * replaces the list rows and stores the brightness in the settings. The entry points wrap both in
 * dialogs, a hold on settings writes and the restoring of the current folder. They share state
 * through the object: a read leaves its schedule in m_timeSect and its fault in m_lastFault, so
 * decoding and reporting must follow it.
 */
#include "core/ProgramTables.h"

#include "core/BmpFile.h"
#include "core/DisplayModels.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/SafeFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using paradox::Field;
using paradox::FieldType;
using paradox::Record;

namespace {

// One picture per display model: model k (0..9) is stored in field Picture(k+1).
constexpr int PictureFields = 10;

// The ModelTextBitmap file of an item file for display model k (0..9).
QString modelBitmapName(const QString& itemFile, int model)
{
    // The model number indexes DisplayModels unchecked, so callers must stay within
    // 0..PictureFields - 1.
    return modelTextBitmapName(itemFile, QString::fromLatin1(DisplayModels[static_cast<size_t>(model)].code));
}

// The fields in their stored order, by their number in the table.
enum Col {
    // These numbers index both a Record and tableFields(), so a field added or moved here must be
    // added or moved there at the same place.
    cIndex,
    cCaption,
    cText,
    cDirtext,
    cInmode,
    cOutmode,
    cInspeed,
    cStoptime,
    cOutspeed,
    cTime,
    cName,
    cShowlab,
    cFontsize,
    cFontbold,
    cFontitalic,
    cFontunderline,
    cFont5x7,
    cPicture1,
    // The ten picture fields take numbers 17 to 26, so the count goes on at 27 here.
    cTimeSect = cPicture1 + PictureFields,
    cBright,
    cFlag,
    cDateTime,
    cDates,
    cDatee,
    cCtimeflag,
    cIsyesorno,
    cMkQxid,
    cCount
};
// Checks the enum alone; the list in tableFields() has to be kept in step by hand.
static_assert(cCount == 36, "a program table has 36 fields");

// Built once, on the first call. The writer stores the fields in this order, while the reader
// looks them up by these names, so renaming one makes tables saved earlier unreadable or loses the
// value.
const QVector<Field>& tableFields()
{
    static const QVector<Field> fields = [] {
        const auto alpha = [](const char* n, int size) {
            return Field { QString::fromLatin1(n), FieldType::Alpha, size };
        };
        const auto longInt = [](const char* n) { return Field { QString::fromLatin1(n), FieldType::Long, 4 }; };
        QVector<Field> f { alpha("index", 2), alpha("caption", 50), alpha("text", 200), alpha("dirtext", 200),
            longInt("inmode"), longInt("outmode"), longInt("inspeed"), longInt("stoptime"), longInt("outspeed"),
            alpha("time", 1), alpha("name", 4), longInt("showlab"), longInt("fontsize"), longInt("fontbold"),
            longInt("fontitalic"), longInt("fontunderline"), longInt("Font5x7") };
        for (int k = 1; k <= PictureFields; ++k)
            f.append(Field { QStringLiteral("Picture%1").arg(k), FieldType::Graphic, 10 });
        f << alpha("TimeSect", 200) << longInt("Bright") << longInt("flag") << alpha("date_time", 200)
          << alpha("dates", 200) << alpha("datee", 200) << longInt("Ctimeflag")
          << Field { QStringLiteral("isyesorno"), FieldType::Logical, 1 } << longInt("MK_QXID");
        return f;
    }();
    return fields;
}

bool isTextItem(int code)
{
    return code == ContentCode::Text || code == ContentCode::Text5x7;
}

bool onlyBlanks(const QString& text)
{
    // Without this test the loop would find no other character in an empty text and call it blank.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// A picture file that is a bitmap, or nothing; a file larger than any picture is not read.
QByteArray loadBitmap(const QString& fileName)
{
    // A file that fails the bitmap check gives an empty array, so callers need only one test for
    // both missing and unusable pictures.
    const QByteArray bytes = readBitmapFileBytes(fileName);
    return isBitmapFile(bytes) ? bytes : QByteArray();
}

// The file-name part of a stored path, whichever separator the writer used.
QString fileNamePart(const QString& path)
{
    // Without a separator both searches give -1, so the cut is at 0 and the whole text is
    // returned. "C:\a/b.bmp" gives "b.bmp", and a path ending in a separator gives an empty name.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// A null value, including that of an optional field the table lacks, counts as 0.
int toInt(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}
QString toText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString BoolDigit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString ProgramDataFolder(ProgramList list, int modelClass)
{
    // Any list other than Special gets "Data1/", not just the normal one.
    QString folder = list == ProgramList::Special ? QStringLiteral("Data2/") : QStringLiteral("Data1/");
    switch (modelClass) {
    case 0:
        return folder + QStringLiteral("VR");
    case 1:
        return folder + QStringLiteral("MK");
    case 2:
        return folder + QStringLiteral("QX");
    default:
        return folder;
    }
}

// Derives the reader's size limits from the row limit, so that a file too large for the list can
// be refused. Blocks per picture are rounded up: 5000 bytes give (5000 + 4095) / 4096 = 2 blocks.
// For 100 rows the table limit is 65535 + 164 * 32768 = 5439487 bytes. The row counts are widened
// to 64 bits before multiplying, so the products do not overflow an int.
paradox::ReadLimits programTableLimits(int maxRows)
{
    constexpr qint64 MbBlock = 4096;
    constexpr qint64 LargestDbBlock = qint64(32) * 1024;
    constexpr qint64 LargestDbHeader = 0xFFFF;
    paradox::ReadLimits limits;
    limits.maxRecords = maxRows;
    // A picture is a bitmap file behind its 8-byte graphic header.
    limits.maxBlobBytes = 8 + maxBitmapFileSize() + BitmapTrailingSlack;
    // The header block, then every picture of every row in blocks of its own.
    const qint64 blocksPerPicture = (9 + limits.maxBlobBytes + MbBlock - 1) / MbBlock;
    limits.maxBlobFileBytes = MbBlock + qint64(maxRows) * PictureFields * blocksPerPicture * MbBlock;
    // The header, and a block for each row with room for blocks a writer left empty.
    limits.maxTableBytes = LargestDbHeader + qint64(maxRows + 64) * LargestDbBlock;
    return limits;
}

QString tableReadFaultText(const TableReadFault& fault, const MessageTexts& texts)
{
    using paradox::ReadFault;
    const char* key = nullptr;
    const char* english = nullptr;
    // There is no default branch: a new fault kind needs its own case, or key and english stay
    // null and the message has no wording.
    switch (fault.kind) {
    case ReadFault::None:
        return {};
    case ReadFault::Missing:
        key = "TableReadMissing";
        english = "The list could not be opened: the file %1 is missing or cannot be read.";
        break;
    case ReadFault::Damaged:
        key = "TableReadDamaged";
        english = "The list could not be opened: the file %1 is damaged or is not a saved list.";
        break;
    case ReadFault::CutShort:
        key = "TableReadCutShort";
        english = "The list could not be opened in full: the file %1 is cut short.";
        break;
    case ReadFault::TooLarge:
        key = "TableReadTooLarge";
        english = "The list was not opened: the file %1 holds more than any saved list can.";
        break;
    }
    QString text = texts.text(QLatin1String(key));
    // A key without a text in the current language falls back to the English wording.
    if (text.isEmpty())
        text = QLatin1String(english);
    const QString file = QDir::toNativeSeparators(fault.file);
    // A translation that lost its %1 still names the file, added after a space.
    return text.contains(QLatin1String("%1")) ? text.arg(file) : text + QLatin1Char(' ') + file;
}

QStringList programTableFieldNames()
{
    QStringList names;
    for (const Field& f : tableFields())
        names << f.name;
    return names;
}

// The lists, settings and links are held by reference and must outlive this object. The folder
// gets its trailing '/' here because the other methods append file names to it directly.
ProgramTables::ProgramTables(
    ProgramLists& lists, const QString& programFolder, const Settings& settings, TableLinks& links)
    : m_lists(lists)
    , m_folder(programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/'))
    , m_settings(settings)
    , m_links(links)
{
}

// Builds all records in memory and writes the file as the last step, so an exception on the way
// leaves an existing table untouched. For a list that isProgramList() rejects, a table without
// records is written.
void ProgramTables::WriteProgramTable(const QString& fileName)
{
    ProgramData& data = m_lists.data();
    const ProgramList list = data.activeList();
    QVector<Record> records;
    if (isProgramList(list)) {
        ProgramItems& items = *data.items(list);
        const ProgramListRows& rows = m_lists.rows(list);
        // Rows beyond the list's limit are not saved; the reader applies the same limit.
        const int count = qMin<int>(rows.visible.size(), ProgramLists::maxRows(list));

        const IniFile ini = m_settings.file();
        const int mode
            = readSetting(ini, list == ProgramList::Normal ? SettingsKeys::BrightAuto : SettingsKeys::SBrightAuto);
        const int level = readSetting(ini, list == ProgramList::Normal ? SettingsKeys::Bright : SettingsKeys::SBright);
        // Mode and level share one number: mode 1 and level 5 give 21, which the reader splits
        // again with 21 / 16 = 1 and 21 % 16 = 5. This holds only while the level is 0..15.
        const int bright = mode * 16 + level;
        m_timeSect = m_links.buildTimeSect(list);
        const QString timeSect = m_timeSect;
        const bool yesOrNo = m_links.synchronised();

        // "1.bmp" stands in for every missing picture; it is read once.
        QByteArray oneDot;
        // Loads the picture on first need, so a list whose text rows have all their bitmaps saves
        // without it. A row that is not a text always needs it, and if it cannot be loaded the
        // throw ends the save.
        const auto placeholder = [&]() -> const QByteArray& {
            if (oneDot.isEmpty()) {
                oneDot = loadBitmap(m_folder + QStringLiteral("1.bmp"));
                if (oneDot.isEmpty())
                    throw FileWriteError(m_folder + QStringLiteral("1.bmp"));
                m_img2 = oneDot;
            }
            return oneDot;
        };

        records.reserve(count);
        for (int row = 0; row < count; ++row) {
            // A reference, not a copy: the outmode set below for text rows also changes the list
            // itself.
            ProgramItem& item = items[row];
            // Caption and check mark come from the working row; the visible row serves when the
            // working rows are fewer.
            const ListRow& hidden = row < rows.working.size() ? rows.working[row] : rows.visible[row];
            const DateAndTimeRow& window = data.TheDateAndTime.rows[row];

            QString text = item.text.isEmpty() ? QStringLiteral("Texte") : item.text;
            // Taken before blank text is replaced below, so "NULL" never becomes the file name.
            const QString itemFile = item.dirtext.isEmpty() ? text : item.dirtext;
            // The top bit carries Check_BB: speed 20 with the flag is stored as 148, and the
            // reader gets the flag from 148 & 0x80 and 20 from 148 & 0x7F. The speed itself must
            // stay below 128.
            const int inspeed = item.Check_BB == 1 ? item.inspeed + 128 : item.inspeed;

            QVector<QVariant> pictures(PictureFields);
            if (isTextItem(item.name)) {
                // Text rows store the low byte of the picture counter here, so 300 is kept as 44.
                // The reader puts this value back into PictureCounter.
                item.outmode = quint8(data.PictureCounter & 0xFF);
                for (int k = 0; k < PictureFields; ++k) {
                    QByteArray picture = loadBitmap(modelBitmapName(itemFile, k));
                    pictures[k] = picture.isEmpty() ? placeholder() : picture;
                }
            } else {
                for (int k = 0; k < PictureFields; ++k)
                    pictures[k] = placeholder();
            }

            QString dateTime;
            dateTime.reserve(28);
            // Each byte becomes exactly two upper-case hex digits, 10 giving "0A"; the reader cuts
            // the text into pairs and relies on the leading zero.
            for (quint8 b : window.date_time)
                dateTime += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
            // The reader turns "NULL" into a single space, so the number of blanks is not kept.
            if (onlyBlanks(text))
                text = QStringLiteral("NULL");

            Record r(cCount);
            // The record stored first carries the highest row number, from which the reader learns
            // the length of the list. The field holds two characters, enough up to row 99.
            r[cIndex] = QString::number(row);
            r[cCaption] = hidden.caption;
            r[cText] = text;
            r[cDirtext] = itemFile;
            r[cInmode] = int(item.inmode);
            r[cOutmode] = int(item.outmode);
            r[cInspeed] = inspeed;
            r[cStoptime] = int(item.stoptime);
            r[cOutspeed] = int(item.outspeed);
            // The sense is inverted: "0" means checked, and the reader takes anything else as
            // unchecked.
            r[cTime] = hidden.checked ? QStringLiteral("0") : QStringLiteral("1");
            r[cName] = QString::number(item.name);
            r[cShowlab] = int(item.showlab);
            r[cFontsize] = item.fontsize;
            r[cFontbold] = item.fontbold;
            r[cFontitalic] = item.fontitalic;
            r[cFontunderline] = item.fontunderline;
            r[cFont5x7] = item.Font5x7;
            for (int k = 0; k < PictureFields; ++k)
                r[cPicture1 + k] = pictures[k];
            r[cTimeSect] = timeSect;
            r[cBright] = bright;
            r[cFlag] = int(window.flag);
            r[cDateTime] = dateTime;
            r[cDates] = window.dates.isEmpty() ? QStringLiteral("NO") : window.dates;
            r[cDatee] = window.datee.isEmpty() ? QStringLiteral("NO") : window.datee;
            r[cCtimeflag] = int(data.TheDateAndTime.Ctimeflag);
            r[cIsyesorno] = yesOrNo;
            // The normal list keeps a class for each item; the special list stores the one target
            // class in all its rows.
            r[cMkQxid] = list == ProgramList::Normal ? item.MK_QXID : data.TargetModelClass;
            // Each row goes in before the one written last: the last list row comes first.
            records.prepend(r);
        }
    }
    paradox::writeTableFile(fileName, tableFields(), records);
}

// Works in stages. Until the row loop starts, every refusal leaves the list as it was. The loop
// then fills rows from the highest down, each one whole or not at all, and stops at the first that
// fails. After it the rows are moved up if needed, handed to the lists, and the brightness is
// saved.
bool ProgramTables::ReadProgramTable(const QString& fileName)
{
    ProgramData& data = m_lists.data();
    const ProgramList list = data.activeList();
    // Cleared first, so that a fault from an earlier read is not reported for this one.
    m_lastFault = TableReadFault();
    if (list != ProgramList::Normal && list != ProgramList::Special)
        return false;
    // A list holds no more rows than its limit: no more records are read, and a pair larger
    // than such a table is refused unread.
    const paradox::ReadResult result
        = paradox::readTableFile(fileName, programTableLimits(ProgramLists::maxRows(list)));
    if (!result.complete())
        m_lastFault = { result.fault, result.faultFile.isEmpty() ? fileName : result.faultFile, result.error };
    const paradox::Table& table = result.table;
    if (table.fields.isEmpty())
        return false; // not opened: the list stays as it was
    if (result.fault == paradox::ReadFault::TooLarge)
        return false; // refused before anything is written: the list, its bitmaps and the settings stay

    // Fields are found by name, so a table with its fields in another order reads as well.
    int at[cCount];
    const QVector<Field>& expected = tableFields();
    for (int c = 0; c < cCount; ++c) {
        at[c] = table.fieldIndex(expected[c].name);
        // Only these two fields may be absent; they then read as false and 0. Any other missing
        // field refuses the table before the list is touched.
        if (at[c] < 0 && !(c == cIsyesorno || c == cMkQxid)) {
            m_lastFault = { paradox::ReadFault::Damaged, fileName,
                QStringLiteral("The table has no field \"%1\".").arg(expected[c].name) };
            return false;
        }
    }
    const auto value = [&](const Record& r, int c) { return at[c] < 0 ? QVariant() : r[at[c]]; };

    // A table that broke off before its first row was read in full changes nothing.
    if (table.records.isEmpty() && !result.complete())
        return false;

    ProgramItems& items = *data.items(list);
    // Kept apart from the reader's own result, because a bad picture or a refused write further
    // down also makes the read incomplete.
    bool complete = result.complete();
    int n = -1; // the highest list row; an empty table gives an empty list
    if (!table.records.isEmpty()) {
        bool ok = false;
        // An index of "4" in the first record means five rows, 4 down to 0. If only three records
        // follow from a complete read, they fill rows 4, 3 and 2, and the third also fills 1 and
        // 0. An unreadable or negative index falls back to the number of records.
        n = toText(value(table.records.first(), cIndex)).trimmed().toInt(&ok);
        if (!ok || n < 0)
            n = int(table.records.size()) - 1;
        // Keeps the row numbers within the list, whatever index the file claims.
        n = qMin(n, ProgramLists::maxRows(list) - 1);
    }
    std::optional<FileWriteError> refusedWrite; // a text row's bitmaps the disk refused
    QVector<ListRow> rows(n + 1);
    // One above the highest row means that none has been filled yet; the check after the loop
    // depends on it.
    int lastRow = n + 1; // the lowest list row filled
    if (m_img2.isEmpty())
        m_img2 = loadBitmap(m_folder + QStringLiteral("1.bmp"));

    for (int row = n, stored = 0; row >= 0; --row, ++stored) {
        // A table with fewer rows than its first index promises repeats its last row; a table
        // that broke off keeps only the rows read.
        if (stored >= table.records.size() && !result.complete())
            break;
        const Record& r = table.records[qMin<qsizetype>(stored, table.records.size() - 1)];

        // Item and window are changed as copies, so a row given up halfway keeps its old values in
        // the list. Values the table does not carry stay as they were.
        ProgramItem item = items[row];
        DateAndTimeRow window = data.TheDateAndTime.rows[row];
        ListRow hidden;
        hidden.caption = toText(value(r, cCaption));
        const QString text = toText(value(r, cText));
        item.text = text == QLatin1String("NULL") ? QStringLiteral(" ") : text;
        // The stored folder is dropped and the program folder put in its place: "C:\Old\a.bmp"
        // becomes a.bmp in the program folder. A table made elsewhere therefore finds its files
        // here.
        item.dirtext = m_folder + fileNamePart(toText(value(r, cDirtext)));
        // The narrowing keeps only the low byte, so an out-of-range 300 becomes 44.
        item.inmode = quint8(toInt(value(r, cInmode)));
        item.outmode = quint8(toInt(value(r, cOutmode)));
        const int inspeed = toInt(value(r, cInspeed));
        item.stoptime = quint8(toInt(value(r, cStoptime)));
        item.outspeed = quint8(toInt(value(r, cOutspeed)));
        item.showlab = quint8(toInt(value(r, cShowlab)));
        item.fontsize = toInt(value(r, cFontsize));
        item.fontbold = toInt(value(r, cFontbold));
        item.fontitalic = toInt(value(r, cFontitalic));
        item.fontunderline = toInt(value(r, cFontunderline));
        item.Font5x7 = toInt(value(r, cFont5x7));
        const QString timeSect = toText(value(r, cTimeSect));
        const int bright = toInt(value(r, cBright));
        window.flag = quint8(toInt(value(r, cFlag)));
        window.dates = toText(value(r, cDates));
        window.datee = toText(value(r, cDatee));
        const quint8 ctimeflag = quint8(toInt(value(r, cCtimeflag)));
        const bool yesOrNo = value(r, cIsyesorno).toBool();
        item.MK_QXID = toInt(value(r, cMkQxid));

        const QString dateTime = toText(value(r, cDateTime));
        // A pair that is not hex, or lies past the end of a short text, gives 0.
        for (int i = 0; i < 14; ++i) {
            bool ok = false;
            const int b = dateTime.mid(2 * qsizetype(i), 2).toInt(&ok, 16);
            window.date_time[i] = ok ? quint8(b) : 0;
        }
        window.rebuildAnswer();

        // Sizes not listed leave showlab_1 at its previous value. For a text row the second switch
        // below can override this choice: size 12 gives 0x30 here and 0x80 there.
        switch (item.fontsize) {
        case 0:
            item.showlab_1 = 0;
            break;
        case 9:
            item.showlab_1 = 0x20;
            break;
        case 12:
            item.showlab_1 = 0x30;
            break;
        case 16:
            item.showlab_1 = 0x40;
            break;
        default:
            break;
        }
        hidden.checked = toText(value(r, cTime)) == QLatin1String("0");
        item.Check_BB = (inspeed & 0x80) ? 1 : 0;
        item.inspeed = quint8(inspeed & 0x7F);
        // Must be set before the text test below, which decides by this code whether bitmaps are
        // written.
        item.name = quint8(toText(value(r, cName)).trimmed().toInt());

        if (isTextItem(item.name)) {
            // The bitmaps are written back beside the item file, inside the program folder only:
            // a stored name that is not a bitmap file name writes nothing.
            const QString base = fileNamePart(item.dirtext);
            // At least one character must stand before the extension: "a.bmp" passes, ".bmp" does
            // not. "1.bmp" is excluded because it is the placeholder for missing pictures and must
            // not be overwritten. A row with a refused name is still read, only without files.
            const bool safeName = base.size() > 4 && base.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)
                && base != QLatin1String("1.bmp");
            QVector<QPair<QString, QByteArray>> files;
            bool pictureFault = false;
            // All ten pictures are checked before the first is written, so one bad picture leaves
            // none of this row's files on disk.
            for (int k = 0; k < PictureFields && safeName; ++k) {
                const QByteArray picture = value(r, cPicture1 + k).toByteArray();
                if (!isBitmapFile(picture)) {
                    pictureFault = true;
                    break;
                }
                files.append(qMakePair(modelBitmapName(item.dirtext, k), picture));
            }
            if (pictureFault) {
                // A picture of the blob file that is no bitmap of the program's size.
                m_lastFault = { paradox::ReadFault::Damaged, paradox::blobFileName(fileName),
                    QStringLiteral("A picture of row %1 is not a bitmap the program takes.").arg(row) };
                complete = false;
                break;
            }
            // The item file itself is not stored in the table; it receives the placeholder
            // picture, if there is one.
            if (safeName && !m_img2.isEmpty())
                files.append(qMakePair(item.dirtext, m_img2));
            try {
                writeFilesWhole(files, SyncToDisk::No);
            } catch (const FileWriteError& e) {
                // Kept until after the loop, so that the rows already read are dealt with first.
                // The row itself is not taken into the list.
                refusedWrite = e;
                complete = false;
                break;
            }
            // Undoes the writer's step of storing the counter as outmode. Rows run downwards, so
            // the lowest text row read decides the final value.
            data.PictureCounter = item.outmode;
            switch (item.fontsize) {
            case 8:
                item.showlab_1 = 0x50;
                break;
            case 9:
                item.showlab_1 = 0x60;
                break;
            case 10:
                item.showlab_1 = 0x70;
                break;
            case 12:
                item.showlab_1 = 0x80;
                break;
            case 14:
            case 16:
                item.showlab_1 = 0x90;
                break;
            case 17:
                item.showlab_1 = 0xA0;
                break;
            default:
                break;
            }
        }

        // Only here does the row reach the list; a break above skips it.
        items[row] = item;
        data.TheDateAndTime.rows[row] = window;
        // These values belong to the table as a whole but are stored in each record, so the record
        // read last decides.
        data.TheDateAndTime.Ctimeflag = ctimeflag;
        m_timeSect = timeSect;
        m_links.timeSectRead(timeSect);
        m_brightField = bright;
        m_links.synchronisedRead(yesOrNo);
        rows[row] = hidden;
        lastRow = row;
    }

    if (refusedWrite) {
        // The error is copied into the callback because the report may run only after this method
        // has returned.
        m_settings.report([this, error = *refusedWrite] { m_links.writeRefused(error); });
    }
    // An empty table read in full has n = -1 and passes this test, so it does empty the list.
    if (n >= 0 && lastRow > n)
        return false; // not one row could be read: the list stays as it was
    if (lastRow > 0) {
        // Broke off: the rows read move to the top of the list, in their order.
        rows = rows.mid(lastRow);
        // With n = 4 and reading stopped after row 2, rows 2, 3 and 4 move to 0, 1 and 2. Copying
        // upwards is right because the source is always ahead of the target.
        for (int i = 0; i < rows.size(); ++i) {
            items[i] = items[lastRow + i];
            data.TheDateAndTime.rows[i] = data.TheDateAndTime.rows[lastRow + i];
        }
    }
    m_lists.replaceRows(list, rows);
    // Selects the last row, or none in an empty list.
    m_lists.rows(list).workingSelected = rows.isEmpty() ? -1 : int(rows.size()) - 1;

    // An empty table brings no brightness, and m_brightField would still hold that of an earlier
    // one.
    if (!rows.isEmpty()) {
        try {
            // Both keys in one write of the file.
            IniFile ini = m_settings.file();
            ini.writeValues(
                { settingValue(list == ProgramList::Normal ? SettingsKeys::BrightAuto : SettingsKeys::SBrightAuto,
                      m_brightField / 16),
                    settingValue(list == ProgramList::Normal ? SettingsKeys::Bright : SettingsKeys::SBright,
                        m_brightField % 16) });
        } catch (const IniWriteError& e) {
            // The rows stay loaded, but the caller gets false because the brightness was not
            // saved.
            complete = false;
            m_settings.report([this, error = e] { m_links.writeRefused(error); });
        }
    }
    // Has to follow the write above, as it takes the brightness from the settings.
    m_links.reloadBrightness();

    m_lists.setAreaEnabled(true);
    const bool normal = list == ProgramList::Normal;
    // Preview and send are enabled for the list just read and disabled for the other one.
    m_lists.setControlEnabled(ListControl::NormalPreview, normal);
    m_lists.setControlEnabled(ListControl::NormalSend, normal);
    m_lists.setControlEnabled(ListControl::SpecialSend, !normal);
    m_lists.setControlEnabled(ListControl::SpecialPreview, !normal);
    return complete;
}

// ------------------------------------------------------------------------- entry points

QString ProgramTables::inProgramFolder(const QString& path) const
{
    return QDir::isAbsolutePath(path) ? path : m_folder + path;
}

// Decodes whatever schedule m_timeSect holds, so it must be called after the read whose schedule
// is wanted.
void ProgramTables::decodeStoredSchedule(ProgramList list)
{
    // Opening ends silently: a stored schedule the editor refuses leaves the editor as it was.
    try {
        m_links.decodeTimeSect(list, m_timeSect);
    } catch (const std::exception&) {
    }
}

void ProgramTables::restoreCurrentFolder() const
{
    QDir::setCurrent(m_folder);
}

namespace {
// Puts the program folder back as the current folder when the operation ends, however it ends.
struct CurrentFolderGuard {
    std::function<void()> restore;
    ~CurrentFolderGuard() { restore(); }
};

// Any suffix counts: "week" becomes "week.db", but "week.old" and "v1.2" stay as they are.
QString withTableExtension(const QString& fileName)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".db") : fileName;
}
} // namespace

void ProgramTables::SaveNewDATA(const QString& path, TableFileDialogs& dialogs)
{
    // Declared first, so that a cancelled dialog and a throwing write both pass through its
    // destructor.
    CurrentFolderGuard guard { [this] { restoreCurrentFolder(); } };
    // A fresh program folder has no data folders yet: without it the dialog would open
    // elsewhere and the table would not be where the open dialog looks for it.
    const QString folder = inProgramFolder(path);
    QDir().mkpath(folder);
    const QString chosen = dialogs.askSaveFileName(folder);
    if (chosen.isEmpty())
        return;
    WriteProgramTable(withTableExtension(chosen));
}

void ProgramTables::OpenNewDATA(const QString& path, TableFileDialogs& dialogs)
{
    CurrentFolderGuard guard { [this] { restoreCurrentFolder(); } };
    const QString chosen = dialogs.askOpenFileName(inProgramFolder(path));
    if (chosen.isEmpty())
        return;
    // The list's brightness and its schedule in one write of the settings file, when the hold
    // ends; a refusal says why.
    IniFile::WriteHold settingsWrites = m_settings.holdWrites();
    // The result is not needed here: what went wrong is in m_lastFault, reported once the hold has
    // ended.
    ReadProgramTable(chosen);
    decodeStoredSchedule(namedList(m_lists.data().activeList()));
    endHold(settingsWrites);
    if (m_lastFault.isFault())
        m_settings.report([this, fault = m_lastFault] { m_links.tableUnreadable(fault); });
}

void ProgramTables::SaveHistoryofProgramData(const QString& path, const QString& name)
{
    CurrentFolderGuard guard { [this] { restoreCurrentFolder(); } };
    const QString folder = inProgramFolder(path);
    QDir().mkpath(folder);
    WriteProgramTable(QDir(folder).filePath(withTableExtension(name)));
}

// Only the file name of allpath counts; the folder is always "temp". The fault is returned to the
// caller instead of being reported through the links.
TableReadFault ProgramTables::OpenHistoryofProgramData(const QString& allpath)
{
    CurrentFolderGuard guard { [this] { restoreCurrentFolder(); } };
    IniFile::WriteHold settingsWrites = m_settings.holdWrites(); // one write, as above
    const QString name = fileNamePart(allpath);
    if (name.isEmpty()) {
        // A record without its copy: nothing to read, and that is said.
        m_lastFault = { paradox::ReadFault::Missing, m_folder + QStringLiteral("temp/"),
            QStringLiteral("The record names no program copy.") };
    } else {
        ReadProgramTable(m_folder + QStringLiteral("temp/") + name);
        // Here only the normal list has its schedule decoded into the editor; for the special list
        // it just stays in m_timeSect.
        if (m_lists.data().activeList() == ProgramList::Normal)
            decodeStoredSchedule(ProgramList::Normal);
    }
    endHold(settingsWrites);
    return m_lastFault;
}

void ProgramTables::endHold(IniFile::WriteHold& hold)
{
    try {
        // Ended explicitly so that a refused write can be caught here and passed on, instead of
        // leaving the entry point as an exception.
        hold.end();
    } catch (const IniWriteError& e) {
        m_links.writeRefused(e);
    }
}
