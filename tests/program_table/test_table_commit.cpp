// A table save stopped after any of its file steps (a crash, a killed process) leaves a pair
// that reads as the old list or as the new one, and never a new blob file under an old table.
//
// The renames and removals of this program are counted here: the child process of a save ends
// itself before the step it was told to stop at, as a crash there would.
#include "core/DisplayModels.h"
#include "core/MessageTexts.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/SafeFile.h"
#include "core/Settings.h"
#include "core/paradox/ParadoxTable.h"
#include "support/TableFakes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int g_stopAt = -1; // the file step before which the process ends; -1: never
int g_steps = 0;

void step()
{
    if (g_stopAt >= 0 && g_steps++ == g_stopAt)
        ::_exit(3);
}

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
int rename(const char* from, const char* to)
{
    step();
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    step();
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(fromDir, from, toDir, to, flags);
}
int unlink(const char* name)
{
    step();
    static const auto next = real<int (*)(const char*)>("unlink");
    return next(name);
}
}

namespace {

QByteArray bitmap(int seed)
{
    QImage image(48, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(seed % 48, seed % 16, 0xFF0000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

struct Session {
    TempProgramFolder folder;
    Settings settings { folder.folder() };
    MessageTexts texts;
    ProgramData data;
    std::unique_ptr<ProgramLists> lists;
    HookedTableLinks links;
    std::unique_ptr<ProgramTables> tables;

    Session()
    {
        folder.write(QStringLiteral("1.bmp"), bitmap(0));
        folder.write(QStringLiteral("tiaoping.ini"), "[bright]\r\nbrightauto=2\r\nbright=3\r\n");
        lists = std::make_unique<ProgramLists>(data, texts, folder.folder());
        tables = std::make_unique<ProgramTables>(*lists, folder.path(), settings, links);
        lists->setActiveList(ProgramList::Normal);
    }
    // A list of text rows named "<prefix><row>", each with bitmaps of its own.
    void list(const QString& prefix, int rows, int seed)
    {
        QVector<ListRow> visible;
        for (int r = 0; r < rows; ++r) {
            visible.append({ prefix + QString::number(r), true });
            ProgramItem& item = data.normal[r];
            item.name = ContentCode::Text;
            item.text = prefix + QString::number(r);
            item.dirtext = folder.file(QStringLiteral("%1%2.bmp").arg(prefix).arg(r));
            for (int k = 0; k < 10; ++k)
                folder.write(
                    QFileInfo(modelTextBitmapName(item.dirtext, QString::fromLatin1(DisplayModels[k].code))).fileName(),
                    bitmap(seed + 10 * r + k));
        }
        lists->replaceRows(ProgramList::Normal, visible);
    }
};

// What a pair holds, row by row: the text and the ten pictures, read from the files as they
// are (nothing finished).
QStringList contentOf(const QString& db)
{
    QFile d(db);
    QFile m(paradox::blobFileName(db));
    if (!d.open(QIODevice::ReadOnly) || !m.open(QIODevice::ReadOnly))
        return { QStringLiteral("missing") };
    const QByteArray dbBytes = d.readAll();
    const QByteArray mbBytes = m.readAll();
    const paradox::ReadResult r = paradox::readTable(dbBytes, &mbBytes);
    QStringList rows;
    if (!r.complete())
        rows << QStringLiteral("damaged: ") + r.error;
    const int text = r.table.fieldIndex(QStringLiteral("text"));
    const int first = r.table.fieldIndex(QStringLiteral("Picture1"));
    for (const paradox::Record& rec : r.table.records) {
        QString row = rec[text].toString();
        for (int k = 0; k < 10; ++k)
            row += QLatin1Char(' ') + QString::number(qHash(rec[first + k].toByteArray()), 16);
        rows << row;
    }
    return rows;
}

QStringList leftovers(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (isSafeWriterTemporaryName(name) || isGroupNoteName(name))
            names << name;
    return names;
}

} // namespace

TEST(ProgramTable, ASaveStoppedAfterAnyOfItsFileStepsReadsAsTheOldListOrTheNew)
{
    Session fresh;
    fresh.list(QStringLiteral("new"), 3, 500);
    fresh.tables->WriteProgramTable(fresh.folder.file(QStringLiteral("week.db")));
    const QStringList newContent = contentOf(fresh.folder.file(QStringLiteral("week.db")));

    bool finished = false;
    for (int stopAt = 0; !finished && stopAt < 20; ++stopAt) {
        for (const bool finishAtStart : { false, true }) {
            Session s;
            const QString db = s.folder.file(QStringLiteral("week.db"));
            s.list(QStringLiteral("old"), 2, 0);
            s.tables->WriteProgramTable(db);
            const QStringList oldContent = contentOf(db);
            s.list(QStringLiteral("new"), 3, 500);

            std::fflush(nullptr);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_stopAt = stopAt;
                try {
                    s.tables->WriteProgramTable(db);
                } catch (...) {
                    ::_exit(4);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 4) << "the save failed at step " << stopAt;
            finished = WEXITSTATUS(status) == 0;

            // The next read (or the start's clean-up) finishes what was cut.
            if (finishAtStart) {
                for (const QString& name : leftovers(s.folder.path())) {
                    if (isGroupNoteName(name)) {
                        const QString last = groupFileOfNote(s.folder.file(name));
                        EXPECT_EQ(finishCutGroup({ paradox::blobFileName(last), last }), CutGroup::Finished);
                    }
                }
            } else {
                EXPECT_TRUE(paradox::readTableFile(db).complete()) << "stopped before step " << stopAt;
            }
            const QStringList content = contentOf(db);
            EXPECT_TRUE(content == oldContent || content == newContent)
                << "stopped before step " << stopAt << (finishAtStart ? " (finished at start)" : "") << ":\n"
                << content.join(QLatin1Char('\n')).toStdString();
            if (finished) {
                EXPECT_EQ(content, newContent);
            }
            // Only temporaries of a group that never began its renames may stay (the start
            // removes those).
            for (const QString& name : leftovers(s.folder.path()))
                EXPECT_FALSE(isGroupNoteName(name)) << name.toStdString() << " at step " << stopAt;
        }
    }
    EXPECT_TRUE(finished) << "the save never ran to its end";
}
