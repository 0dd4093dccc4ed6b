#pragma once
#include <QDialog>

#include <functional>
#include <memory>

class AnimationOptions;
class CommPort;
class DataMonitor;
class PackageOptions;
class ProfileReadings;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TfrmDataMonitorWnd;
class UpgradeLink;
class UpgradeModel;
class ZipLibrary;

// Window "frmUpgrade": the upgrade from a package. Step 1 asks every paired cross for its
// firmware version, step 2 chooses and unpacks a package and shows what it brings for each
// cross, LOAD upgrades every compatible cross. The work is the UpgradeModel's; the window
// shows its rows and progress and keeps its buttons off while it runs.
class TfrmUpgrade : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUpgrade(QWidget* parent = nullptr);
    ~TfrmUpgrade() override;

    // What the window works with, handed in by the start-up code.
    struct Services {
        CommPort* port = nullptr;
        PackageOptions* packageOptions = nullptr;
        AnimationOptions* animationOptions = nullptr;
        const ZipLibrary* zipLibrary = nullptr; // the package reader; default: one of the window's model
        TfrmDataMonitorWnd* monitor = nullptr;
        QString programFolder;
        ProfileReadings* readings = nullptr; // of the language files
        std::function<QStringList()> pairedCrosses; // the serial numbers of the registry
        std::function<void()> discoverPort; // port discovery before a version query
        std::function<void()> endApplication; // default: ends the message loop
        // The file dialog and the message box; tests replace them.
        std::function<QString(QWidget* owner, const QString& folder)> choosePackage;
        std::function<void(QWidget* owner, const QString& text)> showMessage;
        std::function<void(int ms)> wait; // default: DelayWithMessages
    };
    void attach(Services services);
    UpgradeModel* model() const { return m_model.get(); }

    // After the message loop: start "UpGrade.exe" with upGradeParam() (set by an upgrade that
    // needs the program closed).
    bool upGradeRestar() const { return m_upGradeRestar; }
    const QString& upGradeParam() const { return m_param; }

    void reject() override; // Esc: ignored while an upgrade runs, like the close box

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void FormShow();
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void Edit1Change();
    void refreshRows();
    void refreshButtons();

    Services m_services;
    std::unique_ptr<UpgradeLink> m_link;
    std::unique_ptr<DataMonitor> m_ownMonitor;
    std::unique_ptr<UpgradeModel> m_model;
    bool m_step2Allowed = false;
    bool m_upGradeRestar = false;
    QString m_param;

    QGroupBox *Step1, *Step2;
    QPushButton *btn1, *btn2, *btn3;
    QTreeWidget* lv1;
    QLineEdit* Edit1;
    QProgressBar* pb1;
};
