/*
 * Drives an upgrade in three steps, with the work done by an UpgradeModel that attach builds on
 * the services handed in. The version check opens the choice of a package, and a package that
 * could be read opens LOAD. The model reports back through signals for its rows, progress and
 * running state, and refreshButtons derives the buttons from that state, the step 2 flag and the
 * file field. Showing the window starts the sequence over, and closing it is refused while the
 * model runs. Without a model the button handlers do nothing.
 */
#include "link/widgets/TfrmUpgrade.h"

#include "kit/ControlKind.h"
#include "kit/WindowOwner.h"
#include "link/upgrade/DataMonitor.h"
#include "link/upgrade/UpgradeLink.h"
#include "link/upgrade/UpgradeModel.h"
#include "link/widgets/TfrmDataMonitorWnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmUpgrade::TfrmUpgrade(QWidget* parent)
    : QDialog(parent)
{
    build();
}

// Defined here, where the link, monitor and model are complete types: the unique_ptr members
// cannot delete types that are only forward declared in the header.
TfrmUpgrade::~TfrmUpgrade() = default;

void TfrmUpgrade::build()
{
    setObjectName(QStringLiteral("frmUpgrade"));
    setWindowTitle(QStringLiteral("UpGrade"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Step1 = markControl(new QGroupBox(QStringLiteral("Step1"), this), ControlKind::GroupBox, "Step1");
    btn1 = markControl(new QPushButton(QStringLiteral("CHECK MY CURRENT VERSION"), Step1), ControlKind::Button, "btn1");
    lv1 = new QTreeWidget(Step1);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setRootIsDecorated(false);
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setHeaderLabels({ QStringLiteral("CROSS"), QStringLiteral("VERSION"), QStringLiteral("UPGRADE"),
        QStringLiteral("Compatibility ") });
    lv1->header()->setSectionResizeMode(QHeaderView::Stretch);
    lv1->setMinimumHeight(150);
    auto* step1 = new QVBoxLayout(Step1);
    step1->addWidget(btn1, 0, Qt::AlignLeft);
    step1->addWidget(lv1);

    Step2 = markControl(new QGroupBox(QStringLiteral("Step2"), this), ControlKind::GroupBox, "Step2");
    btn2 = markControl(new QPushButton(QStringLiteral("UPGRADE MY VERSION "), Step2), ControlKind::Button, "btn2");
    Edit1 = new QLineEdit(Step2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Read-only, so the text comes from btn2Click alone and a filled field stands for a chosen
    // package.
    Edit1->setReadOnly(true);
    btn3 = markControl(new QPushButton(QStringLiteral("LOAD"), Step2), ControlKind::Button, "btn3");
    btn3->setEnabled(false);
    auto* step2 = new QHBoxLayout(Step2);
    step2->addWidget(btn2);
    step2->addWidget(Edit1, 1);
    step2->addWidget(btn3);

    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Step1);
    layout->addWidget(Step2);
    layout->addWidget(pb1);
    resize(620, 400);

    connect(btn1, &QPushButton::clicked, this, &TfrmUpgrade::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmUpgrade::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TfrmUpgrade::btn3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmUpgrade::Edit1Change);
    // At this point there is no model, no permission for step 2 and no file, so only btn1 is left
    // enabled.
    refreshButtons();
}

void TfrmUpgrade::attach(Services services)
{
    m_services = std::move(services);
    // The old model was built on the old link, so it goes first. The members are declared link,
    // monitor, model for the same reason: destruction runs in reverse order.
    m_model.reset();
    m_link.reset();
    // These three are passed on as references and must exist. If one is missing the window stays
    // without a model, which the other methods test for.
    if (!m_services.port || !m_services.packageOptions || !m_services.animationOptions)
        return;
    m_link = std::make_unique<UpgradeLink>(*m_services.port);
    m_link->discoverPort = m_services.discoverPort;
    DataMonitor* monitor = nullptr;
    if (m_services.monitor) {
        monitor = &m_services.monitor->monitor();
    } else {
        // The model takes its monitor by reference, so it gets a private one when there is no
        // monitor window to show the lines.
        m_ownMonitor = std::make_unique<DataMonitor>();
        monitor = m_ownMonitor.get();
    }
    UpgradeModel::Services ms;
    ms.programFolder = m_services.programFolder;
    ms.readings = m_services.readings;
    ms.zipLibrary = m_services.zipLibrary;
    ms.wait = m_services.wait;
    ms.showMessage = [this](const QString& text) {
        if (m_services.showMessage)
            m_services.showMessage(this, text);
        else
            QMessageBox::information(this, windowTitle(), text);
    };
    // Places the monitor window only when it is hidden, so one that is already open stays where
    // the user moved it.
    ms.showMonitor = [this] {
        TfrmDataMonitorWnd* monitor = m_services.monitor;
        if (!monitor)
            return;
        if (!monitor->isVisible()) {
            setWindowOwner(monitor, this);
            monitor->placeUnder(this);
            monitor->show();
        }
        activateWindow(); // the focus stays with the upgrade window
    };
    ms.endApplication = m_services.endApplication ? m_services.endApplication : [] { QCoreApplication::exit(0); };
    m_model = std::make_unique<UpgradeModel>(
        *m_link, *m_services.packageOptions, *m_services.animationOptions, *monitor, std::move(ms));
    connect(m_model.get(), &UpgradeModel::rowsChanged, this, &TfrmUpgrade::refreshRows);
    connect(m_model.get(), &UpgradeModel::progressChanged, pb1, &QProgressBar::setValue);
    connect(m_model.get(), &UpgradeModel::runningChanged, this, &TfrmUpgrade::refreshButtons);
}

void TfrmUpgrade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmUpgrade::closeEvent(QCloseEvent* event)
{
    // The upgrade has no cancel: a cross half upgraded must not lose its window meanwhile.
    if (m_model && m_model->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc calls reject() without passing through closeEvent, so the running test is needed here as
// well.
void TfrmUpgrade::reject()
{
    if (m_model && m_model->running())
        return;
    QDialog::reject();
}

// Resets what the previous showing left: the restart request, the permission for step 2, the file
// and the progress. Without a pairedCrosses function the model starts with an empty list.
void TfrmUpgrade::FormShow()
{
    m_upGradeRestar = false;
    m_step2Allowed = false;
    Edit1->clear();
    pb1->setValue(0);
    if (m_model)
        m_model->reset(m_services.pairedCrosses ? m_services.pairedCrosses() : QStringList());
    refreshRows();
    // Called explicitly because clearing a field that is already empty emits no textChanged, and
    // the step 2 flag has no signal of its own.
    refreshButtons();
}

void TfrmUpgrade::refreshRows()
{
    lv1->clear();
    if (!m_model)
        return;
    for (const UpgradeModel::Row& row : m_model->rows()) {
        auto* item = new QTreeWidgetItem(lv1);
        item->setText(0, row.serial);
        // The serial number takes column 0, so the model's texts 0, 1 and 2 land one further
        // right, under VERSION, UPGRADE and Compatibility.
        for (int c = 0; c < 3; ++c)
            item->setText(c + 1, row.text(c));
    }
}

// The one place that decides the buttons after construction. A new condition belongs here, since a
// direct setEnabled elsewhere would be overwritten at the next signal. A missing model counts as
// not running.
void TfrmUpgrade::refreshButtons()
{
    const bool running = m_model && m_model->running();
    btn1->setEnabled(!running);
    btn2->setEnabled(!running && m_step2Allowed);
    btn3->setEnabled(!running && !Edit1->text().isEmpty());
}

void TfrmUpgrade::Edit1Change()
{
    refreshButtons();
}

void TfrmUpgrade::btn1Click()
{
    if (!m_model)
        return;
    m_model->CheckVersions();
    // A later query that fails does not withdraw the permission; only the next showing of the
    // window does.
    if (m_model->versionQuerySucceeded())
        m_step2Allowed = true;
    // The flag is set after CheckVersions returns, so a refresh triggered during the query could
    // not yet take it into account.
    refreshButtons();
}

void TfrmUpgrade::btn2Click()
{
    if (!m_model)
        return;
    const QString folder = m_services.programFolder;
    const QString file = m_services.choosePackage
        ? m_services.choosePackage(this, folder)
        : QFileDialog::getOpenFileName(this, QString(), folder, QStringLiteral("*.cross (*.cross)"));
    // Cancelling the dialog keeps the file chosen before, and LOAD with it.
    if (file.isEmpty())
        return;
    // Filling the field enables LOAD through Edit1Change, which is why a failed package has to
    // clear it again below.
    Edit1->setText(file);
    const PackageResult result = m_model->ChoosePackage(file);
    QDir::setCurrent(folder); // relative names (the history database) resolve in the program folder
    if (!result.ok()) {
        // Nothing was unpacked: LOAD stays off until a package could be read.
        Edit1->clear();
        if (m_services.showMessage)
            m_services.showMessage(this, result.message());
        else
            QMessageBox::warning(this, windowTitle(), result.message());
    }
    refreshButtons();
}

void TfrmUpgrade::btn3Click()
{
    if (!m_model)
        return;
    m_model->RunUpgrade();
    // Copied after the run for the code that follows the message loop. If the run calls the
    // default endApplication, these lines are still reached: QCoreApplication::exit only asks the
    // loop to end and returns.
    m_upGradeRestar = m_model->UpGradeRestar;
    m_param = m_model->Param;
    refreshButtons();
}
