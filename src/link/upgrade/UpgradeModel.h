#pragma once
#include "link/upgrade/PackageFiles.h"
#include "link/upgrade/UpgradePackage.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AnimationOptions;
class DataMonitor;
class PackageOptions;
class ProfileReadings;
class UpgradeLink;
class ZipLibrary;

// The upgrade window's logic: one row per paired cross, the version query of every cross, the
// package chosen and unpacked with the version it brings for each cross, and the upgrade of
// every compatible cross (firmware, package options, animations), with the progress and the
// closing message. The window shows the rows and calls these operations.
class UpgradeModel : public QObject
{
    Q_OBJECT
public:
    // Column texts of a row after its caption, in the order they were appended.
    enum Column { Version = 0, Upgrade = 1, Compatible = 2 };
    struct Row {
        QString serial;
        QStringList texts; // "VERSION", "UPGRADE", "Compatibility " (more after a second query)
        QString text(int column) const { return texts.value(column); }
    };

    // The closing messages.
    static const char* const FailedMessage; // firmware, options
    static const char* const AnimationFailedMessage;
    static const char* const SecondStageMessage;
    static const char* const CompleteMessage;
    static const char* const LatestMessage;
    static const char* const IncompatibleMessage;
    static const char* const TooLargeMessage;

    static constexpr int FirmwareWaitMs = 5000; // after the firmware, after the options
    static constexpr int OptionsReadBackMs = 100;
    static constexpr int AnimationsWaitMs = 7000; // after the last animation folder
    static constexpr int BlockTries = 3;

    struct Services {
        QString programFolder; // the folder of the language files and "UpGrade"
        // The process's readings of the language files (none: each is read from the disk).
        ProfileReadings* readings = nullptr;
        std::function<void(int ms)> wait; // default: DelayWithMessages
        std::function<void(const QString&)> showMessage; // a message box
        std::function<void()> showMonitor; // shows the data monitor under the window
        std::function<void()> endApplication; // ends the message loop
        QLocale locale;
        const ZipLibrary* zipLibrary = nullptr; // the package reader; default: one of the model's own
        qint64 maxFileBytes = UpgradeFrame::MaxFileBytes; // the largest file the frames address
    };

    UpgradeModel(UpgradeLink& link, PackageOptions& packageOptions, AnimationOptions& animationOptions,
        DataMonitor& monitor, Services services, QObject* parent = nullptr);
    ~UpgradeModel() override;

    // At each showing: a fresh list of the given paired crosses.
    void reset(const QStringList& serials);
    const QList<Row>& rows() const { return m_rows; }
    int progress() const { return m_progress; }
    bool running() const { return m_running; }
    bool versionQuerySucceeded() const { return m_querySucceeded; } // btn2 may be enabled
    QString packageFile() const { return m_packageFile; }
    QString packageFolder() const { return m_packageFolder; }

    // btn1: asks every cross for its version and appends the texts to its row.
    void CheckVersions();
    // btn2 after the file choice: unpacks the package and works out each row's package version
    // and compatibility. A package that cannot be unpacked leaves the rows as they were.
    PackageResult ChoosePackage(const QString& packageFile);
    // btn3: upgrades every compatible cross.
    void RunUpgrade();

    // Set when the package asks for the second stage: start "UpGrade.exe" with Param at exit.
    bool UpGradeRestar = false;
    QString Param;

signals:
    void rowsChanged();
    void progressChanged(int percent);
    void runningChanged(bool running);

private:
    enum class RowOutcome { Done, Failed, AnimationFailed, TooLarge };
    RowOutcome upgradeRow(int r, int p);
    bool sendAnimations(int r, int p, const QString& serial);
    void writeAnimationNames(int folderNumber, const AnimationOptions& names);
    void setProgress(int percent);
    void wait(int ms);
    void message(const char* text);

    UpgradeLink& m_link;
    PackageOptions& m_packageOptions;
    AnimationOptions& m_animationOptions;
    DataMonitor& m_monitor;
    Services m_services;
    std::unique_ptr<ZipLibrary> m_ownZipLibrary;
    QList<Row> m_rows;
    int m_progress = 0;
    bool m_running = false;
    bool m_querySucceeded = false;
    QString m_packageFile;
    QString m_packageFolder;
    UpgradeBlocks m_blocks; // the file loaded last
};
