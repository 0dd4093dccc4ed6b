// Saving and opening program lists as program tables: what lands in the 36 fields, what comes
// back into the lists, the settings and the program folder, and how damaged tables end.
#include "core/DisplayModels.h"
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/Settings.h"
#include "core/paradox/ParadoxTable.h"
#include "support/TableFakes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills program lists in memory, saves them as a table file, and checks the stored records or
// opens the file again and compares the lists, settings and bitmaps. Session holds the state all
// tests share: a temporary folder plus the data, lists, hooks and table operations built on it.
// Its reset() drops what is in memory but keeps the folder, so a later read can take its values
// from disk alone. Saving and opening both work on the active list, so setActiveList has to come
// before either, and again after reset().
QByteArray bitmap(int width, int seed)
{
    QImage image(width, 16, QImage::Format_Mono);
    image.fill(0);
    image.setPixel(seed % width, seed % 16, 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Index k runs in step with the picture fields: the bitmap of DisplayModels[k] is stored in field
// Picture(k + 1), so k = 0 belongs to Picture1.
QString modelCode(int k)
{
    return QString::fromLatin1(DisplayModels[k].code);
}

// A program folder with "1.bmp" and the settings file, one pair of lists and the table operations.
struct Session {
    // Declared first because settings, lists and tables are all built on its path; as members are
    // destroyed in reverse order, the folder also outlives them.
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    ProgramData data;
    std::unique_ptr<ProgramLists> lists;
    // The text the hooks below hand out on saving and take in on opening; it plays the schedule's
    // part, as yes plays that of the answer.
    QString timeSect;
    quint8 yes = 0;
    HookedTableLinks links;
    HookedTableDialogs dialogs;
    std::unique_ptr<ProgramTables> tables;
    // Member initialisers run before the constructor body, so the picture is ready when the body
    // writes it as "1.bmp". Saving falls back on that file where a row has no bitmap of its own.
    QByteArray oneDot = bitmap(1, 0);

    Session()
    {
        folder.write(QStringLiteral("1.bmp"), oneDot);
        // The normal list uses the pair 2 and 3, the special list the pair 1 and 2. They differ so
        // that a mix-up shows in the Bright field: 2 * 16 + 3 = 35 against 1 * 16 + 2 = 18.
        folder.write(
            QStringLiteral("tiaoping.ini"), "[bright]\r\nbrightauto=2\r\nbright=3\r\nSbrightauto=1\r\nSbright=2\r\n");
        reset();
    }
    // Fresh lists, as after a start of the program.
    void reset()
    {
        // Assigned in place because the lists work on this very object, and the tests look into it
        // after a table was opened.
        data = ProgramData();
        lists = std::make_unique<ProgramLists>(data, texts, folder.folder());
        timeSect.clear();
        yes = 0;
        // The schedule editor and the target chooser, as far as a table reaches them.
        links = HookedTableLinks();
        // Gives the same text for either list; a test that cares which list was asked for puts its
        // own hook here.
        links.rebuild = [this](ProgramList) { return timeSect; };
        links.readBack = [this](const QString& text) { timeSect = text; };
        links.answer = [this] { return yes != 0; };
        links.answerRead = [this](bool synchronised) { yes = synchronised ? 1 : 0; };
        // Comes last because it needs the new lists. It works on links itself, so a test may still
        // swap a hook after this point; a hook set before reset() is lost.
        tables = std::make_unique<ProgramTables>(*lists, folder.path(), settings, links);
    }
    // Opens the file anew on each call, so the result is what is on disk and not what Settings may
    // hold. A missing key gives an empty string.
    QString ini(const char* key) const
    {
        return IniFile(folder.file(QStringLiteral("tiaoping.ini")))
            .readString(QStringLiteral("bright"), QString::fromLatin1(key), QString());
    }
    paradox::Table stored(const QString& name) const
    {
        const paradox::ReadResult r = paradox::readTableFile(folder.file(name));
        // EXPECT and not ASSERT, because a fatal gtest check can only stand in a function that
        // returns void. After a failure the caller still gets the table as far as it was read.
        EXPECT_TRUE(r.complete()) << r.error.toStdString();
        return r.table;
    }
};

// The record number counts in stored order, which is the reverse of the list order: with three
// rows, record 2 is list row 0.
QVariant field(const paradox::Table& t, int record, const char* name)
{
    return t.records.at(record).at(t.fieldIndex(QString::fromLatin1(name)));
}

// Three rows of the normal list: a text whose QX2 bitmap is missing, a static animation left
// unticked with a validity window, and a date whose text is empty.
void fillNormalList(Session& s, const QString& textFolder)
{
    s.lists->setActiveList(ProgramList::Normal);
    // Two bytes wide on purpose: only the low byte 0x34 fits the outmode of the text row, where it
    // replaces the 9 set below. The high byte 0x12 does not come back from the table.
    s.data.PictureCounter = 0x1234;
    s.lists->replaceRows(ProgramList::Normal,
        { { QStringLiteral("1:Texte.0"), true }, { QStringLiteral("2:Fleur"), false },
            { QStringLiteral("3:Date"), true } });
    ProgramItem& text = s.data.normal[0];
    text.name = ContentCode::Text;
    // Nothing but blanks: this is stored as "NULL" and read back as one single blank, so the
    // number of blanks is lost.
    text.text = QStringLiteral("   ");
    // The base name for the bitmaps of the models: "Texte.0_0.bmp" leads to "Texte.0_0_<code>.bmp"
    // for each code.
    text.dirtext = textFolder + QStringLiteral("Texte.0_0.bmp");
    text.fontsize = 12;
    text.fontbold = 0x11;
    text.inspeed = 5;
    text.outmode = 9;
    text.MK_QXID = 2;
    ProgramItem& animation = s.data.normal[1];
    animation.name = 7;
    // Travels as the top bit of inspeed: 3 is stored as 128 + 3 = 131, and opening splits it into
    // Check_BB 1 and inspeed 3 again.
    animation.Check_BB = 1;
    animation.inspeed = 3;
    animation.stoptime = 5;
    animation.outspeed = 4;
    animation.showlab = 0x21;
    animation.MK_QXID = 1;
    // Validity windows are matched to list rows by index, so rows[1] belongs to the animation in
    // row 1.
    DateAndTimeRow& window = s.data.TheDateAndTime.rows[1];
    window.flag = 1;
    // Fourteen bytes, stored as 28 hex digits. 0x0A, 0xFF and 0xAB contain letter digits and
    // values above 0x7F, so a decimal or signed conversion on the way would show.
    window.date_time = { 0x01, 0x02, 0x0A, 0xFF, 0x20, 0x26, 0, 0, 0x23, 0x59, 0x12, 0x31, 0x10, 0xAB };
    window.dates = QStringLiteral("1/2");
    // Has to follow the assignments above, since it derives its result from the fields of the row.
    window.rebuildAnswer();
    ProgramItem& date = s.data.normal[2];
    date.name = ContentCode::Date;
    // With both the text and the file name empty, the table gets "Texte" in both fields, and that
    // word is what comes back on opening.
    date.text.clear();
    date.dirtext.clear();
    date.fontsize = 16;
    date.MK_QXID = -1;
    s.data.TheDateAndTime.Ctimeflag = 0;
    s.timeSect = QStringLiteral("08001200");
    s.yes = 1;
}

} // namespace

// The index field carries the list row number, so the first stored record holds the highest one:
// three rows give 2, 1, 0. A reader can tell the number of rows from the first record alone.
TEST(ProgramTable, NormalListIsStoredLastRowFirstWithEveryFieldRule)
{
    Session s;
    fillNormalList(s, s.folder.path());
    QVector<QByteArray> models;
    // Width and dot both change with k, so no two models share a picture and a swapped field would
    // be noticed. The QX2 file is left out to reach the fallback to "1.bmp".
    for (int k = 0; k < 10; ++k) {
        models.append(bitmap(48 + k, k + 1));
        if (modelCode(k) != QLatin1String("QX2"))
            s.folder.write(QStringLiteral("Texte.0_0_") + modelCode(k) + QStringLiteral(".bmp"), models[k]);
    }
    // Replaces the hook that returns timeSect, to prove that the stored text comes from a call
    // made while saving and that the active list is passed to it; Normal counts as 0.
    s.links.rebuild
        = [](ProgramList list) { return QStringLiteral("rebuilt for list %1").arg(static_cast<int>(list)); };

    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("week.db")));
    const paradox::Table t = s.stored(QStringLiteral("week.db"));

    // Fatal, because the loop below indexes 36 entries of both name lists.
    ASSERT_EQ(t.fields.size(), 36);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(t.fields[i].name, programTableFieldNames()[i]);
    ASSERT_EQ(t.records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field(t, i, "index").toString(), QString::number(2 - i));
        EXPECT_EQ(field(t, i, "TimeSect").toString(), QStringLiteral("rebuilt for list 0"));
        // Both settings share one number, brightauto in the high four bits and bright in the low
        // four.
        EXPECT_EQ(field(t, i, "Bright").toInt(), 2 * 16 + 3);
        EXPECT_EQ(field(t, i, "Ctimeflag").toInt(), 0);
        EXPECT_EQ(field(t, i, "isyesorno").toBool(), true);
    }
    // Record 2 is list row 0: the text.
    EXPECT_EQ(field(t, 2, "caption").toString(), QStringLiteral("1:Texte.0"));
    EXPECT_EQ(field(t, 2, "text").toString(), QStringLiteral("NULL"));
    // The content code is written as decimal digits in a text field, not as a number.
    EXPECT_EQ(field(t, 2, "name").toString(), QStringLiteral("241"));
    EXPECT_EQ(field(t, 2, "outmode").toInt(), 0x34);
    EXPECT_EQ(s.data.normal[0].outmode, 0x34); // the list keeps the counter's low byte too
    EXPECT_EQ(field(t, 2, "fontbold").toInt(), 0x11);
    EXPECT_EQ(field(t, 2, "MK_QXID").toInt(), 2);
    for (int k = 0; k < 10; ++k) {
        // The field names count from 1 while k counts from 0.
        const QByteArray picture = field(t, 2, qPrintable(QStringLiteral("Picture%1").arg(k + 1))).toByteArray();
        EXPECT_EQ(picture, modelCode(k) == QLatin1String("QX2") ? s.oneDot : models[k]) << k;
    }
    EXPECT_EQ(s.tables->scratchPicture(), s.oneDot);
    // Record 1: the static animation.
    EXPECT_EQ(field(t, 1, "inspeed").toInt(), 131);
    EXPECT_EQ(field(t, 1, "time").toString(), QStringLiteral("1"));
    // Two upper-case hex digits for each byte, without separators; the blank in the literal is
    // removed before the comparison.
    EXPECT_EQ(
        field(t, 1, "date_time").toString(), QStringLiteral("01020AFF20260000235912311 0AB").remove(QLatin1Char(' ')));
    EXPECT_EQ(field(t, 1, "flag").toInt(), 1);
    EXPECT_EQ(field(t, 1, "dates").toString(), QStringLiteral("1/2"));
    // fillNormalList leaves datee unset, and an empty value is stored as "NO".
    EXPECT_EQ(field(t, 1, "datee").toString(), QStringLiteral("NO"));
    EXPECT_EQ(field(t, 1, "Picture1").toByteArray(), s.oneDot);
    // Record 0: the date with an empty text, which also names its file.
    EXPECT_EQ(field(t, 0, "text").toString(), QStringLiteral("Texte"));
    EXPECT_EQ(field(t, 0, "dirtext").toString(), QStringLiteral("Texte"));
    EXPECT_EQ(field(t, 0, "time").toString(), QStringLiteral("0"));
    EXPECT_EQ(field(t, 0, "MK_QXID").toInt(), -1);
}

// Here the bitmaps exist for all ten models but lie outside the program folder, so finding them
// there afterwards shows that opening wrote them out of the table.
TEST(ProgramTable, NormalListReadsBackIntoTheListsSettingsAndProgramFolder)
{
    Session s;
    // The items were made in another folder, which the table names in Windows form.
    QTemporaryDir elsewhere;
    // The closing slash is needed because file names are appended to this string directly.
    const QString other = elsewhere.path() + QLatin1Char('/');
    fillNormalList(s, other);
    QVector<QByteArray> models;
    for (int k = 0; k < 10; ++k) {
        models.append(bitmap(60 + k, k));
        QFile f(other + QStringLiteral("Texte.0_0_") + modelCode(k) + QStringLiteral(".bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(models[k]);
    }
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("week.db")));

    // From here on the earlier values exist in the table alone; the settings file stays in the
    // folder and is changed by hand below.
    s.reset();
    s.lists->setActiveList(ProgramList::Normal);
    // A value that opening has to overwrite: the field is worked out from the content code and the
    // font size, 0x80 for a text of size 12 and 0x40 for a date of size 16.
    s.data.normal[0].showlab_1 = 0x77;
    // Moves the setting away from 3, so that the 3 found at the end must have come from the
    // table's Bright field.
    IniFile(s.folder.file(QStringLiteral("tiaoping.ini")))
        .writeInteger(QStringLiteral("bright"), QStringLiteral("bright"), 1);
    bool reloaded = false;
    // Set after reset(), which would have dropped the hook, and before the read that should call
    // it.
    s.links.brightnessReload = [&] { reloaded = true; };
    ASSERT_TRUE(s.tables->ReadProgramTable(s.folder.file(QStringLiteral("week.db"))));

    const ProgramListRows& rows = s.lists->rows(ProgramList::Normal);
    ASSERT_EQ(rows.visible.size(), 3);
    // The list is kept twice, as visible and as working rows, and opening has to fill both alike.
    EXPECT_EQ(rows.visible, rows.working);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(rows.visible[0], (ListRow { QStringLiteral("1:Texte.0"), true }));
    EXPECT_EQ(rows.visible[1], (ListRow { QStringLiteral("2:Fleur"), false }));
    EXPECT_EQ(rows.visible[2], (ListRow { QStringLiteral("3:Date"), true }));

    const ProgramItem& text = s.data.normal[0];
    EXPECT_EQ(text.text, QStringLiteral(" "));
    // The folder part of the stored path is dropped and the file name is put behind the program
    // folder, so a table opens with its files in place on another machine too.
    EXPECT_EQ(text.dirtext, s.folder.file(QStringLiteral("Texte.0_0.bmp")));
    EXPECT_EQ(text.outmode, 0x34);
    // reset() had cleared the counter; it now follows the outmode that was read, which explains
    // 0x34 and not 0x1234.
    EXPECT_EQ(s.data.PictureCounter, 0x34);
    EXPECT_EQ(text.showlab_1, 0x80); // font size 12 of a text
    EXPECT_EQ(text.fontbold, 0x11);
    EXPECT_EQ(text.inspeed, 5);
    EXPECT_EQ(text.Check_BB, 0);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(s.folder.read(QStringLiteral("Texte.0_0_") + modelCode(k) + QStringLiteral(".bmp")), models[k]) << k;
    EXPECT_EQ(s.folder.read(QStringLiteral("Texte.0_0.bmp")), s.oneDot); // the scratch picture as the item file

    const ProgramItem& animation = s.data.normal[1];
    EXPECT_EQ(animation.Check_BB, 1);
    EXPECT_EQ(animation.inspeed, 3);
    EXPECT_EQ(animation.stoptime, 5);
    EXPECT_EQ(animation.outspeed, 4);
    EXPECT_EQ(animation.showlab, 0x21);
    EXPECT_EQ(animation.name, 7);
    EXPECT_EQ(animation.MK_QXID, 1);
    EXPECT_EQ(animation.dirtext, s.folder.file(QStringLiteral("Texte"))); // an empty file took the text
    const DateAndTimeRow& window = s.data.TheDateAndTime.rows[1];
    EXPECT_EQ(window.flag, 1);
    EXPECT_EQ(window.date_time[3], 0xFF);
    EXPECT_EQ(window.date_time[13], 0xAB);
    // One element longer than the 14 bytes of date_time, which move up by one place: date_time[3],
    // 0xFF, is found at index 4.
    EXPECT_EQ(window.Tanswer.size(), 15);
    EXPECT_EQ(window.Tanswer[0].unicode(), 1);
    EXPECT_EQ(window.Tanswer[4].unicode(), 0xFF);
    EXPECT_EQ(window.dates, QStringLiteral("1/2"));
    EXPECT_EQ(window.datee, QStringLiteral("NO"));

    const ProgramItem& date = s.data.normal[2];
    EXPECT_EQ(date.text, QStringLiteral("Texte"));
    EXPECT_EQ(date.showlab_1, 0x40); // font size 16 of a date
    EXPECT_EQ(date.MK_QXID, -1);

    EXPECT_EQ(s.data.TheDateAndTime.Ctimeflag, 0);
    EXPECT_EQ(s.timeSect, QStringLiteral("08001200"));
    EXPECT_EQ(s.yes, 1);
    // Keeps the combined number as it was read; 35 splits into 35 / 16 = 2 for brightauto and 35 %
    // 16 = 3 for bright, the two values checked next.
    EXPECT_EQ(s.tables->brightField(), 35);
    EXPECT_EQ(s.ini("brightauto"), QStringLiteral("2"));
    EXPECT_EQ(s.ini("bright"), QStringLiteral("3"));
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(s.lists->areaEnabled());
    // Opening enables the buttons of the list that was filled and leaves those of the other list
    // off.
    EXPECT_TRUE(s.lists->controlEnabled(ListControl::NormalSend));
    EXPECT_FALSE(s.lists->controlEnabled(ListControl::SpecialSend));
}

TEST(ProgramTable, SpecialListStoresTheTargetClassAndItsOwnBrightness)
{
    Session s;
    s.lists->setActiveList(ProgramList::Special);
    // Overrides the MK_QXID of each row in this list: the 0 and -1 set below are both stored as 2,
    // and 2 is what comes back.
    s.data.TargetModelClass = 2;
    s.lists->replaceRows(ProgramList::Special, { { QStringLiteral("1:A"), true }, { QStringLiteral("2:B"), true } });
    s.data.special[0].name = 3;
    s.data.special[0].MK_QXID = 0;
    s.data.special[1].name = ContentCode::Time;
    s.data.special[1].MK_QXID = -1;
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("duty.db")));

    const paradox::Table t = s.stored(QStringLiteral("duty.db"));
    ASSERT_EQ(t.records.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(field(t, i, "MK_QXID").toInt(), 2);
        EXPECT_EQ(field(t, i, "Bright").toInt(), 1 * 16 + 2);
    }

    s.reset();
    s.lists->setActiveList(ProgramList::Special);
    // Differs from the stored 2, so the check further down cannot pass on a value that was simply
    // left alone.
    IniFile(s.folder.file(QStringLiteral("tiaoping.ini")))
        .writeInteger(QStringLiteral("bright"), QStringLiteral("Sbright"), 3);
    ASSERT_TRUE(s.tables->ReadProgramTable(s.folder.file(QStringLiteral("duty.db"))));
    EXPECT_EQ(s.lists->rows(ProgramList::Special).visible.size(), 2);
    EXPECT_EQ(s.lists->rows(ProgramList::Normal).visible.size(), 0);
    EXPECT_EQ(s.data.special[1].name, ContentCode::Time);
    EXPECT_EQ(s.data.special[0].MK_QXID, 2);
    EXPECT_EQ(s.ini("Sbright"), QStringLiteral("2"));
    EXPECT_EQ(s.ini("bright"), QStringLiteral("3")); // the normal list's pair is not touched
    EXPECT_TRUE(s.lists->controlEnabled(ListControl::SpecialSend));
    EXPECT_FALSE(s.lists->controlEnabled(ListControl::NormalPreview));
}

TEST(ProgramTable, NoActiveListWritesAnEmptyTableAndReadsNothing)
{
    Session s;
    // The normal list has a row but is not active, so the empty table shows that saving goes by
    // the active list and not by whichever list has rows.
    s.lists->replaceRows(ProgramList::Normal, { { QStringLiteral("1:A"), true } });
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("none.db")));
    EXPECT_TRUE(s.stored(QStringLiteral("none.db")).records.isEmpty());
    EXPECT_EQ(s.stored(QStringLiteral("none.db")).fields.size(), 36);

    // An empty table opens as an empty list.
    s.lists->setActiveList(ProgramList::Normal);
    // Opening no rows counts as success, unlike the last call below, which has no list to fill and
    // returns false.
    EXPECT_TRUE(s.tables->ReadProgramTable(s.folder.file(QStringLiteral("none.db"))));
    EXPECT_TRUE(s.lists->rows(ProgramList::Normal).visible.isEmpty());
    s.lists->setActiveList(ProgramList::None);
    EXPECT_FALSE(s.tables->ReadProgramTable(s.folder.file(QStringLiteral("none.db"))));
}

// Records are stored from row 4 down to row 0, so a table that breaks off keeps the end of the
// list. Reading puts each new row ahead of those before it: after two good records the list is
// "row 3", "row 4".
TEST(ProgramTable, DamagedTablesEndTheOpeningWithTheRowsRead)
{
    Session s;
    s.lists->setActiveList(ProgramList::Normal);
    QVector<ListRow> rows;
    for (int i = 0; i < 5; ++i) {
        rows.append({ QStringLiteral("%1:Texte.%2").arg(i + 1).arg(i), true });
        s.data.normal[i].name = ContentCode::Text;
        s.data.normal[i].dirtext = s.folder.file(QStringLiteral("Texte.%1_0.bmp").arg(i));
        s.data.normal[i].text = QStringLiteral("row %1").arg(i);
    }
    s.lists->replaceRows(ProgramList::Normal, rows);
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("five.db")));
    const paradox::Table good = s.stored(QStringLiteral("five.db"));
    const QVector<ListRow> before = s.lists->rows(ProgramList::Normal).visible;

    struct Case {
        const char* what;
        std::function<void()> damage;
        int rowsAfter; // -1: the list stays as it was
        QStringList texts;
    };
    const QString db = s.folder.file(QStringLiteral("bad.db"));
    // Works on a copy of the good records and rewrites the table with its blob file, so the damage
    // of one case does not carry over into the next.
    const auto writeWith = [&](const std::function<void(QVector<paradox::Record>&)>& change) {
        QVector<paradox::Record> records = good.records;
        change(records);
        paradox::writeTableFile(db, good.fields, records);
    };
    // Looked up by name so that the case below damages the third stored record whatever place the
    // field has.
    const int picture3 = good.fieldIndex(QStringLiteral("Picture3"));
    const Case cases[] = {
        { "no such file", [&] { QFile::remove(db); }, -1, {} },
        { "blob file missing",
            [&] {
                writeWith([](auto&) {});
                QFile::remove(s.folder.file(QStringLiteral("bad.mb")));
            },
            -1, {} },
        { "foreign table",
            [&] {
                paradox::writeTableFile(
                    db, { { QStringLiteral("index"), paradox::FieldType::Alpha, 2 } }, { { QStringLiteral("0") } });
            },
            -1, {} },
        // Stored rows 4, 3 read; the third has a picture that is not a bitmap.
        { "picture not a bitmap", [&] { writeWith([&](auto& r) { r[2][picture3] = QByteArray("GIF89a....."); }); }, 2,
            { QStringLiteral("row 3"), QStringLiteral("row 4") } },
        // The table file is cut inside its third record.
        { "table cut short",
            [&] {
                writeWith([](auto&) {});
                QFile f(db);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                // 2048 bytes of header, two whole blocks of 2048, a block header of 6 and then 500
                // of the 1418 bytes of the third record: the cut falls at 6650.
                f.resize(0x800 + 2 * 2048 + 6 + 500); // one 1418-byte record to a 2 KB block
            },
            2, { QStringLiteral("row 3"), QStringLiteral("row 4") } },
        // Fewer stored rows than the first index promises: the last stored row repeats.
        { "rows missing", [&] { writeWith([](auto& r) { r.remove(3, 2); }); }, 5,
            { QStringLiteral("row 2"), QStringLiteral("row 2"), QStringLiteral("row 2"), QStringLiteral("row 3"),
                QStringLiteral("row 4") } },
    };
    for (const Case& c : cases) {
        // Puts the five rows back first, so that "list unchanged" and "two rows left" are both
        // measured from the same start.
        s.lists->replaceRows(ProgramList::Normal, before);
        c.damage();
        const bool whole = s.tables->ReadProgramTable(db);
        const ProgramListRows& after = s.lists->rows(ProgramList::Normal);
        if (c.rowsAfter < 0) {
            EXPECT_FALSE(whole) << c.what;
            EXPECT_EQ(after.visible, before) << c.what;
            continue;
        }
        // A table that breaks off returns false although its good rows stay in the list. Missing
        // records are made up by repetition: index 4 promises five rows, three are stored, and row
        // 2 fills the two gaps.
        EXPECT_EQ(whole, QLatin1String(c.what) == QLatin1String("rows missing")) << c.what;
        // Fatal, since the loop below would otherwise index texts that the case does not have.
        ASSERT_EQ(after.visible.size(), c.rowsAfter) << c.what;
        EXPECT_EQ(after.working, after.visible) << c.what;
        for (int i = 0; i < c.rowsAfter; ++i)
            EXPECT_EQ(s.data.normal[i].text, c.texts[i]) << c.what << " row " << i;
    }
}

TEST(ProgramTable, StoredFileNamesCannotWriteOutsideTheProgramFolderOrOverOtherFiles)
{
    Session s;
    s.lists->setActiveList(ProgramList::Normal);
    s.lists->replaceRows(ProgramList::Normal,
        { { QStringLiteral("1:a"), true }, { QStringLiteral("2:b"), true }, { QStringLiteral("3:c"), true } });
    // Without their folder parts these become "evil.bmp", "tiaoping.ini" and an empty name. Only
    // the first is a bitmap name, so only that row leads to files being written.
    const char* names[] = { "..\\..\\evil.bmp", "C:\\prog\\tiaoping.ini", "..\\" };
    for (int i = 0; i < 3; ++i) {
        s.data.normal[i].name = ContentCode::Text;
        s.data.normal[i].dirtext = QString::fromLatin1(names[i]);
    }
    s.tables->WriteProgramTable(s.folder.file(QStringLiteral("evil.db")));
    const QByteArray settings = s.folder.read(QStringLiteral("tiaoping.ini"));
    // Taken after the save, so "evil.db" and its blob file are already listed and do not count as
    // added.
    const QStringList filesBefore = QDir(s.folder.path()).entryList(QDir::Files);

    s.reset();
    s.lists->setActiveList(ProgramList::Normal);
    EXPECT_TRUE(s.tables->ReadProgramTable(s.folder.file(QStringLiteral("evil.db"))));
    EXPECT_EQ(s.data.normal[0].dirtext, s.folder.file(QStringLiteral("evil.bmp")));
    // A bitmap written here would start with the letters BM, so the leading part is enough to
    // notice it. Opening does write the brightness back into this same file.
    EXPECT_EQ(
        s.folder.read(QStringLiteral("tiaoping.ini")).left(settings.size() - 30), settings.left(settings.size() - 30));
    EXPECT_FALSE(QFile::exists(s.folder.path() + QStringLiteral("../evil_ZN0.bmp")));
    // Only the bitmaps of the one proper name were added.
    QStringList added = QDir(s.folder.path()).entryList(QDir::Files);
    for (const QString& f : filesBefore)
        added.removeAll(f);
    // Ten bitmaps, one for each model, and the item file "evil.bmp" itself.
    EXPECT_EQ(added.size(), 11);
    for (const QString& f : added)
        EXPECT_TRUE(f.startsWith(QLatin1String("evil"))) << f.toStdString();
}

TEST(ProgramTable, SavingWithoutTheOneDotPictureFailsAndWritesNothing)
{
    Session s;
    s.lists->setActiveList(ProgramList::Normal);
    s.lists->replaceRows(ProgramList::Normal, { { QStringLiteral("1:a"), true } });
    // Not a text, so its picture has to come from "1.bmp", which is removed next.
    s.data.normal[0].name = 5;
    QFile::remove(s.folder.file(QStringLiteral("1.bmp")));
    EXPECT_ANY_THROW(s.tables->WriteProgramTable(s.folder.file(QStringLiteral("x.db"))));
    // The exception must come before either file of the pair is created, so a failed save leaves
    // no half table behind.
    EXPECT_FALSE(QFile::exists(s.folder.file(QStringLiteral("x.db"))));
    EXPECT_FALSE(QFile::exists(s.folder.file(QStringLiteral("x.mb"))));
}

TEST(ProgramTable, EntryPointsUseTheirFoldersAndPutTheProgramFolderBack)
{
    Session s;
    s.lists->setActiveList(ProgramList::Normal);
    s.lists->replaceRows(ProgramList::Normal, { { QStringLiteral("1:a"), true } });
    s.data.normal[0].name = 5;
    s.timeSect = QStringLiteral("weekly");
    // The current folder belongs to the whole process; it is put back at the end so that later
    // tests do not start in a temporary folder that is gone.
    const QString start = QDir::currentPath();
    QStringList asked;
    // Captured by reference in the dialog hook, so changing it later changes what the dialog
    // returns. While it is empty, the dialog counts as cancelled.
    QString answer;
    s.dialogs.save = [&](const QString& folder) {
        asked << folder;
        QDir::setCurrent(folder); // as a dialog may leave it
        return answer;
    };
    // The copy refers to the same variables, so both dialogs log into asked and return the same
    // answer.
    s.dialogs.open = s.dialogs.save;
    QVector<QPair<ProgramList, QString>> decoded;
    s.links.decode = [&](ProgramList list, const QString& text) { decoded.append({ list, text }); };
    QDir().mkpath(s.folder.file(QStringLiteral("Data1/QX")));

    // Cancelled: nothing written, the program folder current again.
    QDir::setCurrent(QDir::tempPath());
    // Called from a foreign current folder, so the check below proves that the program folder was
    // made current and not merely left so. The slash is added there because folder.path() ends in
    // one.
    s.tables->SaveNewDATA(ProgramDataFolder(ProgramList::Normal, 2), s.dialogs);
    EXPECT_EQ(asked.last(), s.folder.file(QStringLiteral("Data1/QX")));
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), s.folder.path());

    // A name typed without extension becomes a ".db" table.
    answer = s.folder.file(QStringLiteral("Data1/QX/week"));
    QDir::setCurrent(QDir::tempPath());
    s.tables->SaveNewDATA(ProgramDataFolder(ProgramList::Normal, 2), s.dialogs);
    EXPECT_TRUE(QFile::exists(s.folder.file(QStringLiteral("Data1/QX/week.db"))));
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), s.folder.path());

    answer = s.folder.file(QStringLiteral("Data1/QX/week.db"));
    // The table was saved from the normal list; rows and schedule go to whichever list is active
    // on opening.
    s.lists->setActiveList(ProgramList::Special); // the special list: its schedule goes to the special-periods editor
    s.tables->OpenNewDATA(QStringLiteral("Data1/QX"), s.dialogs);
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0], qMakePair(ProgramList::Special, QStringLiteral("weekly")));
    EXPECT_EQ(s.lists->rows(ProgramList::Special).visible.size(), 1);

    // The history copy: "temp/<record>.db", read back by the file-name part of any path.
    s.lists->setActiveList(ProgramList::Normal);
    s.tables->SaveHistoryofProgramData(QStringLiteral("temp"), QStringLiteral("17"));
    EXPECT_TRUE(QFile::exists(s.folder.file(QStringLiteral("temp/17.db"))));
    s.lists->replaceRows(ProgramList::Normal, {});
    // Only "17.db" of this path is used and looked for in "temp", so a record made on another
    // machine still opens.
    s.tables->OpenHistoryofProgramData(QStringLiteral("C:\\anywhere\\17.db"));
    EXPECT_EQ(s.lists->rows(ProgramList::Normal).visible.size(), 1);
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded[1].first, ProgramList::Normal);
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), s.folder.path());
    QDir::setCurrent(start);
}

TEST(ProgramTable, TheSaveDialogOpensInTheDataFolderOfAFreshProgramFolder)
{
    Session s;
    s.lists->setActiveList(ProgramList::Normal);
    const QString start = QDir::currentPath();
    QString asked;
    s.dialogs.save = [&](const QString& folder) {
        asked = folder;
        return QString();
    };
    s.tables->SaveNewDATA(ProgramDataFolder(ProgramList::Normal, 2), s.dialogs);
    EXPECT_EQ(asked, s.folder.file(QStringLiteral("Data1/QX")));
    // The test creates no such folder, and the dialog was cancelled; the folder is there all the
    // same, because it is made before the dialog is asked.
    EXPECT_TRUE(QFileInfo(asked).isDir()) << "made before the dialog opens in it";
    QDir::setCurrent(start);
}

// The list picks "Data1" or "Data2" and the model class 0, 1 or 2 the part behind it. Any other
// class tried here, 3 or -1, leaves just the list's folder with its slash.
TEST(ProgramTable, DataFoldersAndBoolDigit)
{
    const struct {
        ProgramList list;
        int modelClass;
        const char* folder;
    } cases[] = { { ProgramList::Normal, 0, "Data1/VR" }, { ProgramList::Normal, 1, "Data1/MK" },
        { ProgramList::Normal, 2, "Data1/QX" }, { ProgramList::Normal, 3, "Data1/" },
        { ProgramList::Special, 0, "Data2/VR" }, { ProgramList::Special, 2, "Data2/QX" },
        { ProgramList::Special, -1, "Data2/" } };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramDataFolder(c.list, c.modelClass), QString::fromLatin1(c.folder));
    EXPECT_EQ(BoolDigit(false), QStringLiteral("0"));
    EXPECT_EQ(BoolDigit(true), QStringLiteral("1"));
}
