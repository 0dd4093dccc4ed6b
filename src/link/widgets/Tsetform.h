#pragma once
#include <QDialog>

#include <functional>
#include <memory>

class CommPort;
class DeviceSettingsModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class Settings;
class TfrmImageViewer;

// Window "setform" (caption "Port"): the port and whether it is set by hand, and the options a
// cross keeps in itself, each sent to the cross chosen in cbb1. The LED driver type appears after
// a click on the small button beside the list, the rotation only after the access code was typed,
// and a rotation is sent only after its help picture was confirmed in the picture viewer. The
// summer-time group is there only when "dst.flag" lies in the program folder.
class Tsetform : public QDialog
{
    Q_OBJECT
public:
    explicit Tsetform(QWidget* parent = nullptr);
    ~Tsetform() override;

    struct Services {
        CommPort* port = nullptr;
        TfrmImageViewer* imageViewer = nullptr;
        QString programFolder;
        const Settings* settings = nullptr; // required with the port
        std::function<QStringList()> pairedCrosses; // entry names of the registry
        std::function<void(const QString& serial)> discoverPortFor;
        std::function<void()> showStatus; // the status window, without a modal wait
        std::function<bool()> clearSettingsReadOnly;
        std::function<QString()> sendingText; // the message "Sending"
        // "Are you sure you want to rotate?" (OK/Cancel); tests replace it.
        std::function<bool(QWidget* owner)> confirmRotation;
    };
    void attach(Services services);
    DeviceSettingsModel* model() const { return m_model.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void takeControls();

    void FormShow();
    void Button1Click();
    void Button2Click();
    void btn1Click();
    void Button3Click();
    void Button4Click();
    void rzbtbtn1Click();
    void edtCodeChange();
    void rgCustomAngleClick(int index);
    void PreviewRotation(int rotationIndex);
    void ShowRotationControls(bool visible);
    bool DstFlagFilePresent() const;

    QGroupBox* rdcom;
    QButtonGroup* rdcomButtons;
    QCheckBox* CheckBox1; // ManualPort
    QPushButton* Button1;
    QGroupBox* rg1;
    QButtonGroup* rg1Buttons;
    QLabel* lblCross;
    QComboBox* cbb1;
    QToolButton* rzbtbtn1;
    QLabel* lblTemp;
    QSpinBox* SpinEdit1;
    QPushButton* Button2;
    QGroupBox* rgStyle;
    QButtonGroup* rgStyleButtons;
    QPushButton* btn1;
    QGroupBox* rgCustomAngle;
    QButtonGroup* rgCustomAngleButtons;
    QLabel *Image1, *Image2, *Image3;
    QPushButton* Button3;
    QWidget* Panel1;
    QLineEdit* edtCode;
    QGroupBox* grpDST;
    QCheckBox* chkDST;
    QPushButton* Button4;

    Services m_services;
    std::unique_ptr<DeviceSettingsModel> m_model;
};
