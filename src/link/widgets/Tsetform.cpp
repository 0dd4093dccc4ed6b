/*
 * Runs a dialog for the port and the device options: build() creates the controls, attach()
 * supplies the outside services and creates the model, and each show refreshes controls from that
 * model. The click handlers go the other way: takeControls() copies the controls into the model,
 * then one of its send methods runs. Until attach() has been given a port there is no model and
 * the send handlers return at once. Hiding the rotation controls also disables their send button,
 * so a help picture must be accepted again before the next rotation.
 */
#include "link/widgets/Tsetform.h"

#include "kit/ControlKind.h"
#include "kit/WindowOwner.h"
#include "link/CommPort.h"
#include "link/RotationPicture.h"
#include "link/devicesettings/DeviceSettingsModel.h"
#include "link/widgets/TfrmImageViewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int RotationThumbnailSize = 56;

// A group of radio buttons in `columns` columns; returns the group box.
QGroupBox* radioGroup(
    QWidget* parent, const QString& title, const QStringList& items, int columns, QButtonGroup** buttons)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    *buttons = new QButtonGroup(box);
    // The index serves as the button's id, so checkedId() gives the position in items. With two
    // columns, item 2 (Com3) lands in row 1, column 0.
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        (*buttons)->addButton(b, i);
        grid->addWidget(b, i / columns, i % columns);
    }
    return box;
}

} // namespace

Tsetform::Tsetform(QWidget* parent)
    : QDialog(parent)
{
    build();
}

// Defined here because the header only forward-declares DeviceSettingsModel, and unique_ptr needs
// the complete type to delete it.
Tsetform::~Tsetform() = default;

void Tsetform::build()
{
    setObjectName(QStringLiteral("setform"));
    setWindowTitle(QStringLiteral("Port"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    rdcom = markControl(radioGroup(this, QStringLiteral("Port"),
                            { QStringLiteral("Com1"), QStringLiteral("Com2"), QStringLiteral("Com3"),
                                QStringLiteral("Com4"), QStringLiteral("Com5"), QStringLiteral("Com6") },
                            2, &rdcomButtons),
        ControlKind::GroupBox, "rdcom");
    CheckBox1 = markControl(new QCheckBox(QStringLiteral("REGLAGE MANUEL:"), this), ControlKind::CheckBox, "CheckBox1");
    Button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    rg1 = markControl(
        radioGroup(this, QStringLiteral("Example"), { QStringLiteral("BB1"), QStringLiteral("BB2") }, 2, &rg1Buttons),
        ControlKind::GroupBox, "rg1");

    lblCross = markControl(new QLabel(QStringLiteral("Croix :"), this), ControlKind::Label, "lblCross");
    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setMinimumContentsLength(12);
    rzbtbtn1 = new QToolButton(this);
    rzbtbtn1->setObjectName(QStringLiteral("rzbtbtn1"));
    rzbtbtn1->setText(QStringLiteral("…"));
    rzbtbtn1->setAutoRaise(true);
    rzbtbtn1->setFixedSize(18, 18);

    lblTemp = markControl(new QLabel(QStringLiteral("Correction température :"), this), ControlKind::Label, "lblTemp");
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(-10, 10);
    SpinEdit1->setValue(0);
    Button2 = markControl(new QPushButton(QStringLiteral("℃"), this), ControlKind::Button, "Button2");

    // Service controls: not translated.
    rgStyle = radioGroup(
        this, QStringLiteral("LED"), { QStringLiteral("DM13"), QStringLiteral("595") }, 2, &rgStyleButtons);
    rgStyle->setObjectName(QStringLiteral("rgStyle"));
    btn1 = new QPushButton(QStringLiteral("OK"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    edtCode = new QLineEdit(Panel1);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setEchoMode(QLineEdit::Password);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(edtCode);

    rgCustomAngle = new QGroupBox(this);
    rgCustomAngle->setObjectName(QStringLiteral("rgCustomAngle"));
    rgCustomAngleButtons = new QButtonGroup(rgCustomAngle);
    auto* angles = new QGridLayout(rgCustomAngle);
    // Pointers to the members let one loop create all three labels and store each in its own
    // field.
    QLabel** images[3] = { &Image1, &Image2, &Image3 };
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(rgCustomAngle);
        rgCustomAngleButtons->addButton(b, i);
        *images[i] = new QLabel(rgCustomAngle);
        (*images[i])->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        (*images[i])->setFixedSize(RotationThumbnailSize, RotationThumbnailSize); // drawn at the first showing
        angles->addWidget(b, 0, 2 * i);
        angles->addWidget(*images[i], 0, 2 * i + 1);
    }
    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));

    grpDST = markControl(new QGroupBox(QStringLiteral("Heure d'été"), this), ControlKind::GroupBox, "grpDST");
    chkDST = markControl(new QCheckBox(QStringLiteral("HEURE ETE HIVER"), grpDST), ControlKind::CheckBox, "chkDST");
    chkDST->setChecked(true);
    Button4 = markControl(new QPushButton(QStringLiteral("OK"), grpDST), ControlKind::Button, "Button4");
    auto* dst = new QHBoxLayout(grpDST);
    dst->addWidget(chkDST, 1);
    dst->addWidget(Button4);

    auto* top = new QGridLayout;
    top->addWidget(rdcom, 0, 0, 2, 1);
    top->addWidget(CheckBox1, 0, 1);
    top->addWidget(Button1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    top->addWidget(rg1, 2, 0, 1, 2);
    auto* cross = new QHBoxLayout;
    cross->addWidget(lblCross);
    cross->addWidget(cbb1, 1);
    cross->addWidget(rzbtbtn1);
    auto* temp = new QHBoxLayout;
    temp->addWidget(lblTemp);
    temp->addWidget(SpinEdit1);
    temp->addStretch();
    temp->addWidget(Button2);
    auto* style = new QHBoxLayout;
    style->addWidget(rgStyle, 1);
    style->addWidget(btn1, 0, Qt::AlignBottom);
    auto* angle = new QHBoxLayout;
    angle->addWidget(rgCustomAngle, 1);
    angle->addWidget(Button3, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(cross);
    layout->addLayout(temp);
    layout->addLayout(style);
    layout->addWidget(Panel1);
    layout->addLayout(angle);
    layout->addWidget(grpDST);
    // The dialog keeps to its size hint, so it grows and shrinks as the hidden service groups come
    // and go.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Changes made in code emit toggled too, so FormShow's setChecked can come through here, with
    // the value it has just read from the model.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_model)
            m_model->setManualPort(ticked);
    });
    connect(Button1, &QPushButton::clicked, this, &Tsetform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsetform::Button2Click);
    connect(btn1, &QPushButton::clicked, this, &Tsetform::btn1Click);
    connect(Button3, &QPushButton::clicked, this, &Tsetform::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tsetform::Button4Click);
    connect(rzbtbtn1, &QToolButton::clicked, this, &Tsetform::rzbtbtn1Click);
    connect(edtCode, &QLineEdit::textChanged, this, &Tsetform::edtCodeChange);
    connect(rgCustomAngleButtons, &QButtonGroup::idClicked, this, &Tsetform::rgCustomAngleClick);

    rgStyle->hide();
    btn1->hide();
    Panel1->hide();
    ShowRotationControls(false);
}

// Can be called again: the old model is destroyed before a new one is made, and without a port the
// dialog stays without one. The callbacks are copied, not moved, out of m_services.
void Tsetform::attach(Services services)
{
    m_services = std::move(services);
    m_model.reset();
    if (!m_services.port)
        return;
    DeviceSettingsModel::Services ms;
    ms.settings = m_services.settings;
    ms.clearSettingsReadOnly = m_services.clearSettingsReadOnly;
    ms.discoverPortFor = m_services.discoverPortFor;
    ms.showStatus = m_services.showStatus;
    ms.sendingText = m_services.sendingText;
    m_model = std::make_unique<DeviceSettingsModel>(*m_services.port, std::move(ms));
    m_model->loadStoredOptions();
    // setChecked does not emit idClicked, so preselecting the angle opens no help picture. A
    // rotation without a matching button leaves the group as it was.
    if (QAbstractButton* b = rgCustomAngleButtons->button(m_model->rotation))
        b->setChecked(true);
}

void Tsetform::showEvent(QShowEvent* event)
{
    // The rotation pictures are drawn dot by dot; doing it here keeps that off the start-up.
    QLabel* images[3] = { Image1, Image2, Image3 };
    for (int i = 0; i < 3; ++i) {
        if (images[i]->pixmap().isNull())
            images[i]->setPixmap(QPixmap::fromImage(RotationPicture(i, RotationThumbnailSize)));
    }
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; refreshing then would throw away what the user has set.
    if (!event->spontaneous())
        FormShow();
}

// The folder and the name are joined without a separator, so programFolder must end with one. Only
// the existence of the entry counts, not its content.
bool Tsetform::DstFlagFilePresent() const
{
    return QFileInfo::exists(m_services.programFolder + QStringLiteral("dst.flag"));
}

// Puts the dialog back to its closed state, with driver type, code field and rotation hidden, then
// shows the model's values. SpinEdit1 and chkDST are not touched and keep what was last set in
// them.
void Tsetform::FormShow()
{
    rgStyle->hide();
    btn1->hide();
    Panel1->hide();
    ShowRotationControls(false);
    if (m_model) {
        m_model->loadFields(
            m_services.port->portNumber(), m_services.pairedCrosses ? m_services.pairedCrosses() : QStringList());
        if (QAbstractButton* b = rdcomButtons->button(m_model->portChoice)) {
            b->setChecked(true);
        } else if (QAbstractButton* checked = rdcomButtons->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for a moment. This happens when portChoice matches none of the ids 0 to 5, and no
            // port may appear selected.
            rdcomButtons->setExclusive(false);
            checked->setChecked(false);
            rdcomButtons->setExclusive(true);
        }
        if (QAbstractButton* b = rg1Buttons->button(m_model->outline))
            b->setChecked(true);
        if (QAbstractButton* b = rgStyleButtons->button(m_model->driverType))
            b->setChecked(true);
        CheckBox1->setChecked(m_model->manualPort());
        cbb1->clear();
        cbb1->addItems(m_model->crosses);
        // A serial that is not in the list gives -1, which leaves the box without a selection;
        // takeControls then stores an empty serial.
        cbb1->setCurrentIndex(int(m_model->crosses.indexOf(m_model->serial)));
    }
    edtCode->clear();
    const bool dst = DstFlagFilePresent();
    grpDST->setVisible(dst);
    Button4->setVisible(dst);
}

// With no button checked, checkedId() is -1: portChoice keeps that value, while outline and
// driverType fall back to 0. The rotation is left out because Button3Click stores it itself, after
// the confirmation.
void Tsetform::takeControls()
{
    if (!m_model)
        return;
    m_model->portChoice = rdcomButtons->checkedId();
    m_model->outline = qMax(0, rg1Buttons->checkedId());
    m_model->temperature = SpinEdit1->value();
    m_model->driverType = qMax(0, rgStyleButtons->checkedId());
    m_model->serial = cbb1->currentIndex() >= 0 ? cbb1->currentText() : QString();
    m_model->summerTime = chkDST->isChecked();
}

void Tsetform::Button1Click()
{
    if (!m_model)
        return;
    takeControls();
    // The controls are read before this point and the send follows it, so the window is gone when
    // sending begins. build() does not ask for deletion on close, so closing only hides the
    // dialog.
    close();
    m_model->sendPortAndOutline();
}

void Tsetform::Button2Click()
{
    if (!m_model)
        return;
    takeControls();
    m_model->sendTemperatureCorrection();
}

void Tsetform::btn1Click()
{
    if (!m_model)
        return;
    takeControls();
    m_model->sendDriverType();
}

void Tsetform::Button3Click()
{
    if (!m_model)
        return;
    // The callback, when set, replaces the message box. Cancel is the box's default button, so a
    // hasty Enter sends nothing, and refusing leaves the model untouched.
    const bool sure = m_services.confirmRotation
        ? m_services.confirmRotation(this)
        : QMessageBox::warning(this, windowTitle(), QStringLiteral("Are you sure you want to rotate?"),
              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
            == QMessageBox::Ok;
    if (!sure)
        return;
    takeControls();
    m_model->rotation = qMax(0, rgCustomAngleButtons->checkedId());
    m_model->sendRotation();
}

void Tsetform::Button4Click()
{
    if (!m_model)
        return;
    takeControls();
    close();
    m_model->sendSummerTime();
}

void Tsetform::rzbtbtn1Click()
{
    // Read once before anything changes, so both controls move together. The rotation controls are
    // hidden whichever way the toggle goes; only edtCodeChange shows them again.
    const bool show = !rgStyle->isVisible();
    rgStyle->setVisible(show);
    btn1->setVisible(show);
    ShowRotationControls(false);
    if (m_model && m_model->customAngleEnable)
        Panel1->setVisible(show);
}

// Runs on every change of the text, so no confirm key is needed: a matching text swaps the code
// field for the rotation controls and opens the help picture of the checked angle, or of angle 0
// when none is checked.
void Tsetform::edtCodeChange()
{
    if (!m_model || !m_model->accessCodeMatches(edtCode->text()))
        return;
    Panel1->hide();
    ShowRotationControls(true);
    PreviewRotation(qMax(0, rgCustomAngleButtons->checkedId()));
}

void Tsetform::rgCustomAngleClick(int index)
{
    if (isVisible())
        PreviewRotation(index);
}

void Tsetform::ShowRotationControls(bool visible)
{
    rgCustomAngle->setVisible(visible);
    Image1->setVisible(visible);
    Image2->setVisible(visible);
    Image3->setVisible(visible);
    Button3->setVisible(visible);
    if (!visible)
        Button3->setEnabled(false);
}

// Opens the help picture modally and lets its result decide whether Button3 can be used. Index 2
// loads FAQ/Help/Fr/2.png below the program folder. Each newly clicked angle asks again, and a
// rejection disables the button even if an earlier picture was accepted.
void Tsetform::PreviewRotation(int rotationIndex)
{
    TfrmImageViewer* viewer = m_services.imageViewer;
    if (!viewer)
        return;
    viewer->setPath(m_services.programFolder + QStringLiteral("FAQ/Help/Fr/%1.png").arg(rotationIndex));
    setWindowOwner(viewer, this);
    Button3->setEnabled(viewer->exec() == QDialog::Accepted);
}
