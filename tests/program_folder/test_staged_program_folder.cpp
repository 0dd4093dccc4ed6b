#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QString programFile(const char* name)
{
    return QStringLiteral(QV_PROGRAM_DIR "/") + QString::fromUtf8(name);
}

// The first start installs "aa.ttf" from the program folder: it must be a TrueType font that
// the font database takes, with its licence beside it.
TEST(StagedProgramFolder, ShipsTheFontOfTheFirstStartWithItsLicence)
{
    const QString font = programFile("aa.ttf");
    ASSERT_TRUE(QFile::exists(font));
    const int id = QFontDatabase::addApplicationFont(font);
    ASSERT_GE(id, 0);
    EXPECT_FALSE(QFontDatabase::applicationFontFamilies(id).isEmpty());
    const QRawFont raw(font, 12);
    ASSERT_TRUE(raw.isValid());
    EXPECT_TRUE(raw.supportsCharacter(QChar(0x00E9))); // é of the French texts

    QFile licence(programFile("aa.ttf.LICENSE.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("SIL OPEN FONT LICENSE Version 1.1"));
}

// Tool files (locks, editor backups) stay out of what the user gets.
TEST(StagedProgramFolder, HoldsNoHiddenFiles)
{
    QDirIterator it(QStringLiteral(QV_PROGRAM_DIR), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        EXPECT_FALSE(it.fileName().startsWith(QLatin1Char('.'))) << it.filePath().toStdString();
    }
}

} // namespace
