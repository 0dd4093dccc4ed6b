/*
 * Drives an upgrade from the first version query to the closing message. The expected order is
 * reset, CheckVersions, ChoosePackage, RunUpgrade: the first two fill the rows with crosses and
 * their versions, the third adds the package's version and the compatibility, and the last sends
 * to the rows that qualify. The rows' texts are themselves the input of the later steps, so
 * changing what is shown changes what is upgraded. The three operations exclude each other through
 * m_running, and signals report each change of rows, progress and running state.
 */
#include "link/upgrade/UpgradeModel.h"
#include "core/Languages.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/ProgramFolder.h"
#include "link/DelayWithMessages.h"
#include "link/UpgradeFrame.h"
#include "link/registry/SerialNumbers.h"
#include "link/upgrade/DataMonitor.h"
#include "link/upgrade/FirmwareVersions.h"
#include "link/upgrade/UpgradeLink.h"
#include "link/upgrade/UpgradeOptions.h"
#include "link/upgrade/ZipLibrary.h"

#include <QFileInfo>

const char* const UpgradeModel::FailedMessage = "UPGRADE FAILED. PLEASE TRY AGAIN!";
const char* const UpgradeModel::AnimationFailedMessage = "UPGRADE ANIMATION FAILED. PLEASE TRY AGAIN!";
const char* const UpgradeModel::SecondStageMessage = "TO TURN OFF THE SOFTWARE IN ORDER TO CONTINUE THE UPGRADE.";
const char* const UpgradeModel::CompleteMessage = "THE UPGRADE IS COMPLETE!";
const char* const UpgradeModel::LatestMessage = "THE CURRENT VERSION IS THE LATEST VERSION . ";
const char* const UpgradeModel::IncompatibleMessage = "INCOMPATIBLE VERSION . UPGRADE FAILED.";
const char* const UpgradeModel::TooLargeMessage = "A FILE OF THE UPGRADE PACKAGE IS TOO LARGE TO SEND. UPGRADE FAILED.";

namespace {

void setText(UpgradeModel::Row& row, int column, const QString& text)
{
    // Fills the gap with empty texts first: writing Upgrade (1) to a row that was never queried
    // gives two texts, an empty version and the new one.
    while (row.texts.size() <= column)
        row.texts.append(QString());
    row.texts[column] = text;
}

// Keeps the running flag true for the length of an operation.
class RunningScope
{
public:
    // The destructor clears the flag and reports it, so every early return of an operation ends
    // the running state too. The flag matters because the waits let the event loop run, and the
    // window may call an operation again in the meantime.
    explicit RunningScope(bool& flag, std::function<void(bool)> changed)
        : m_flag(flag)
        , m_changed(std::move(changed))
    {
        m_flag = true;
        m_changed(true);
    }
    ~RunningScope()
    {
        m_flag = false;
        m_changed(false);
    }
    // A copy would clear the flag when it is destroyed, while the operation is still running.
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& m_flag;
    std::function<void(bool)> m_changed;
};

} // namespace

// The link, both option objects and the monitor are held by reference and not owned, so they must
// outlive the model.
UpgradeModel::UpgradeModel(UpgradeLink& link, PackageOptions& packageOptions, AnimationOptions& animationOptions,
    DataMonitor& monitor, Services services, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_packageOptions(packageOptions)
    , m_animationOptions(animationOptions)
    , m_monitor(monitor)
    , m_services(std::move(services))
{
    if (!m_services.programFolder.endsWith(QLatin1Char('/')))
        m_services.programFolder += QLatin1Char('/');
    if (!m_services.zipLibrary) {
        // Nothing is loaded before the first package is chosen.
        m_ownZipLibrary = std::make_unique<ZipLibrary>();
        // From here on the pointer is never null, so ChoosePackage can dereference it without a
        // test.
        m_services.zipLibrary = m_ownZipLibrary.get();
    }
    // The link has a single hook, so this replaces one set earlier. Frames other than the two
    // block kinds are not reported to the monitor.
    m_link.beforeFrame = [this](quint8 command, const QByteArray& frame) {
        if (command == UpgradeFrame::FirmwareBlock)
            m_monitor.firmwareFrame(frame.size());
        else if (command == UpgradeFrame::AnimationBlock)
            m_monitor.animationFrame();
    };
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// ZipLibrary type, which the header only declares.
UpgradeModel::~UpgradeModel() = default;

// Clearing the package folder makes RunUpgrade return at once until a package has been unpacked
// again.
void UpgradeModel::reset(const QStringList& serials)
{
    UpGradeRestar = false;
    m_rows.clear();
    for (const QString& s : serials)
        m_rows.append({ s, {} });
    m_querySucceeded = false;
    m_packageFile.clear();
    m_packageFolder.clear();
    setProgress(0);
    emit rowsChanged();
}

void UpgradeModel::setProgress(int percent)
{
    m_progress = percent;
    emit progressChanged(percent);
}

void UpgradeModel::wait(int ms)
{
    // Waits go through this method so that a replaced service, such as one that returns at once,
    // applies to all the pauses of the upgrade.
    if (m_services.wait)
        m_services.wait(ms);
    else
        DelayWithMessages(ms);
}

void UpgradeModel::message(const char* text)
{
    // Without a message service the text is dropped. The texts are read as Latin-1, so they must
    // keep to that character set.
    if (m_services.showMessage)
        m_services.showMessage(QString::fromLatin1(text));
}

void UpgradeModel::CheckVersions()
{
    if (m_running)
        return;
    RunningScope scope(m_running, [this](bool r) { emit runningChanged(r); });
    for (int r = 0; r < m_rows.size(); ++r) {
        double value = 0;
        const QString serial = m_rows[r].serial;
        if (!m_link.QueryCrossVersion(serial, &value)) {
            m_rows[r].texts << QString() << QString() << QString();
        } else if (value != 0) {
            m_rows[r].texts << VersionText(value, serial) << QString() << QString();
            // One cross with a nonzero version is enough. A later failure does not take it back;
            // only reset does.
            m_querySucceeded = true;
        }
        // Sent after each cross and not once at the end, as a silent cross can hold the loop for
        // the full version wait.
        emit rowsChanged();
    }
}

PackageResult UpgradeModel::ChoosePackage(const QString& packageFile)
{
    if (m_running)
        return PackageResult();
    RunningScope scope(m_running, [this](bool r) { emit runningChanged(r); });
    const QString folder = PackageFolderFor(m_services.programFolder, packageFile);
    PackageResult result = ExtractPackage(*m_services.zipLibrary, packageFile, folder);
    if (!result.ok())
        return result;
    // Assigned only after a successful unpacking, so a package that fails leaves the earlier
    // choice in place.
    m_packageFile = packageFile;
    m_packageFolder = folder;
    for (Row& row : m_rows) {
        const double packageValue
            = row.serial.isEmpty() ? 0 : FindFirmwareFile(row.serial.left(3), folder, nullptr, m_services.locale);
        // An OJ row gets its package text but no "YES", which is what keeps RunUpgrade from
        // sending anything to it.
        if (IsOjSerial(row.serial)) {
            setText(row, Upgrade, VersionText(packageValue, row.serial));
            continue;
        }
        // A package without a firmware for this cross has the value 0, which VersionText shows as
        // "5.0.53". As a number that is 5053, so a cross at 6300.190826 counts as newer and gets
        // "NO".
        const QString packageText = VersionText(packageValue);
        setText(row, Upgrade, packageText);
        const QString compatible = Compatibility(row.text(Version), packageText, m_services.locale);
        if (compatible.isEmpty())
            break; // a version that does not read as a number ends the pass
        setText(row, Compatible, compatible);
    }
    emit rowsChanged();
    return result;
}

void UpgradeModel::RunUpgrade()
{
    // The row test also protects the division by the number of rows below.
    if (m_running || m_rows.isEmpty() || m_packageFolder.isEmpty())
        return;
    RunningScope scope(m_running, [this](bool r) { emit runningChanged(r); });
    setProgress(0);
    // Each row has two shares of p percent, the first for firmware and the second for animations.
    // Two rows give p = (100 / 2) / 2 = 25, so the second row starts at 50 and its animations at
    // 75.
    const int p = (100 / int(m_rows.size())) / 2;
    bool upgraded = false;
    bool incompatible = false;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_services.showMonitor)
            m_services.showMonitor();
        const Row& row = m_rows[r];
        const QString current = row.text(Version);
        const QString package = row.text(Upgrade);
        const std::optional<double> currentN = ComparableVersion(current, m_services.locale);
        const std::optional<double> packageN = ComparableVersion(package, m_services.locale);
        // Equal versions qualify, so the same release can be sent again. The optionals are tested
        // before they are dereferenced, and the order of the conditions must keep it so.
        const bool eligible = !current.isEmpty() && !package.isEmpty() && currentN && packageN && *packageN >= *currentN
            && row.text(Compatible) == QLatin1String("YES");
        if (!eligible) {
            // A row with neither text has nothing to compare, so it does not count as incompatible
            // when the closing message is chosen.
            if (current.isEmpty() && package.isEmpty())
                setProgress((r + 2) * p);
            else if (row.text(Compatible) != QLatin1String("YES"))
                incompatible = true;
            continue;
        }
        upgraded = true;
        // Only Done moves on to the next row. Any other outcome ends the whole run with its own
        // message, and the rows below are not tried.
        switch (upgradeRow(r, p)) {
        case RowOutcome::Done:
            continue;
        case RowOutcome::Failed:
            setProgress(100);
            message(FailedMessage);
            return;
        case RowOutcome::AnimationFailed:
            setProgress(100);
            message(AnimationFailedMessage);
            return;
        case RowOutcome::TooLarge:
            setProgress(100);
            message(TooLargeMessage);
            return;
        }
    }
    if (upgraded) {
        const bool secondStage = PackageWantsSecondStage(m_packageFolder);
        setProgress(100);
        if (secondStage) {
            message(SecondStageMessage);
            // Only the last suffix is removed: "Pack.6.3.zip" gives "Pack.6.3".
            Param = QFileInfo(m_packageFile).completeBaseName();
            // Param and the flag are set before the application is told to end, so that they are
            // ready for whatever reads them at exit.
            UpGradeRestar = true;
            if (m_services.endApplication)
                m_services.endApplication();
        } else {
            message(CompleteMessage);
        }
    } else {
        message(incompatible ? IncompatibleMessage : LatestMessage);
    }
}

UpgradeModel::RowOutcome UpgradeModel::upgradeRow(int r, int p)
{
    const QString serial = m_rows[r].serial;
    const QString three = serial.left(3);
    // Animations are looked up by the normalised code, while the firmware search below gets the
    // three characters as they are. For a test serial the two codes can therefore differ.
    const QString model = SerialFamilyCode(NormalizeTestSerial(three));
    const QString animData = m_packageFolder + QStringLiteral("/AnimData");
    const QStringList folders = Subfolders(animData);

    // A file the frames cannot address is refused before anything goes to the cross.
    const qint64 maxBytes = m_services.maxFileBytes;
    const QString firmwareFile = FirmwareFileFor(three, m_packageFolder);
    if (!firmwareFile.isEmpty() && QFileInfo(firmwareFile).size() > maxBytes)
        return RowOutcome::TooLarge;
    // A missing file has size 0 and passes; it is skipped later, when the animations are sent.
    // Checking all folders here avoids stopping halfway with the firmware already replaced.
    for (const QString& name : folders)
        if (QFileInfo(AnimationDataFile(m_packageFolder, name, model)).size() > maxBytes)
            return RowOutcome::TooLarge;

    // The returned version is not needed, since the row was already judged by its texts; the call
    // is made to fill m_blocks.
    FindFirmwareFile(three, m_packageFolder, &m_blocks, m_services.locale, maxBytes);
    bool ok = true;
    const bool hasConfig = PackageHasConfig(m_packageFolder);
    const double currentN = ComparableVersion(m_rows[r].text(Version), m_services.locale).value_or(0);
    // A package without a firmware for this cross sends none (an empty E1..E3 would leave the
    // cross without one).
    const bool skipFirmware = FirmwareSkippable(currentN, hasConfig) || m_blocks.isEmpty();
    if (skipFirmware) {
        setProgress(p + 2 * p * r);
    } else {
        if (m_link.SendUpgradeCommand(serial, UpgradeFrame::StartFirmware)) {
            const int blocks = int(m_blocks.blocks.size());
            for (int b = 0; b < blocks && ok; ++b) {
                // With p = 25, the second row (r = 1) and 10 blocks, the fifth block shows 25 * 5
                // / 10 + 50 = 62.
                setProgress(p * (b + 1) / blocks + 2 * p * r);
                bool sent = false;
                // Each block has up to BlockTries attempts, and the first success ends them. With
                // the default timing a silent cross can take 3 * 8 = 24 seconds of waiting before
                // the block is given up.
                for (int t = 0; t < BlockTries && !sent; ++t)
                    sent = m_link.SendFirmwareBlock(serial, m_blocks, b);
                ok = sent;
            }
        } else {
            ok = false;
        }
        // Sent after a failed start or block as well. Its result is not used, so `ok` still tells
        // how the start and the blocks went.
        m_link.SendUpgradeCommand(serial, UpgradeFrame::EndFirmware);
    }
    if (ok) {
        if (!skipFirmware)
            wait(FirmwareWaitMs);
        if (hasConfig) {
            m_packageOptions.LoadFromFile(PackageConfigFile(m_packageFolder));
            // The same bytes serve the write and the read-back, so they are taken once and kept.
            const QByteArray options = m_packageOptions.optionBytes();
            ok = m_link.SendConfigWrite(serial, options);
            if (ok) {
                // The write itself gets no answer, so the cross is given a moment and then asked
                // for its options; a mismatch or silence fails the row.
                wait(OptionsReadBackMs);
                ok = m_link.QueryConfig(serial, options);
            }
        }
    }
    if (!ok)
        return RowOutcome::Failed;

    if (!skipFirmware)
        wait(FirmwareWaitMs);
    // F counts all sub-folders, while c counts only those that are sent. The divisions by F lie
    // inside the loop, which does not run when F is 0.
    const int F = int(folders.size());
    int c = 0;
    for (const QString& name : folders) {
        const QString dataFile = AnimationDataFile(m_packageFolder, name, model);
        if (!QFileInfo(dataFile).isFile())
            continue;
        bool numeric = false;
        const int n = name.toInt(&numeric);
        if (!numeric || n < 1 || n > 0xFFFF)
            continue; // not an animation number: nothing to address it by
        m_blocks = LoadBinaryBlocks(dataFile, UpgradeFrame::AnimationBlockSize, m_services.maxFileBytes);
        // Loaded before the first block, because StaticFrame and MirrorID go into every animation
        // frame of this folder.
        m_animationOptions.LoadFromFile(AnimationConfigFile(m_packageFolder, name, model));
        writeAnimationNames(n, m_animationOptions);
        ++c;
        const int blocks = int(m_blocks.blocks.size());
        for (int b = 0; b < blocks; ++b) {
            // The product is formed in 64 bits so that many blocks cannot overflow it. With p =
            // 25, r = 1, F = 4 and 10 blocks, the fifth block of the first folder shows 25 * 1 * 5
            // / 40 + 75 = 78.
            setProgress(int(qint64(p) * c * (b + 1) / (qint64(F) * blocks)) + (2 * r + 1) * p);
            bool sent = false;
            for (int t = 0; t < BlockTries && !sent; ++t)
                sent = m_link.SendAnimationBlock(
                    serial, m_blocks, b, n, m_animationOptions.StaticFrame, m_animationOptions.MirrorID);
            // The animations already sent stay on the cross; the remaining folders are not tried.
            if (!sent)
                return RowOutcome::AnimationFailed;
        }
        setProgress(p * c / F + (2 * r + 1) * p);
    }
    wait(AnimationsWaitMs);
    setProgress(100);
    return RowOutcome::Done;
}

void UpgradeModel::writeAnimationNames(int folderNumber, const AnimationOptions& names)
{
    // Folder numbers start at 1 and the list items at 0, so folder 3 supplies the name of item 2.
    const QString key = QStringLiteral("filetypeForm.ComboBox2Items.%1").arg(folderNumber - 1);
    for (const LanguageDescriptor& language : ShippedLanguages) {
        const QString lang = language.name;
        // The try block is inside the loop, so one file that cannot be written does not keep the
        // other languages from getting their names.
        try {
            IniFile file(languageFileName(ProgramFolder(m_services.programFolder), lang), m_services.readings);
            file.writeString(QStringLiteral("Translations"), key, names.nameIn(lang));
        } catch (const IniWriteError&) {
            // A language file that cannot be written keeps its old name; the upgrade goes on.
        }
    }
}
