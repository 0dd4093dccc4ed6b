#include "link/widgets/TfrmPortErr.h"

#include "core/LanguagePanels.h"
#include "kit/ControlKind.h"
#include "kit/FormRegistry.h"
#include "kit/WindowOwner.h"
#include "link/CommPort.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

struct PanelText {
    const char* panel;
    const char* line1;
    const char* before; // second line up to the link word
    const char* linkName;
    const char* linkWord;
    const char* after;
};

// Stacked from the top in this order, so the English panel shows unless a language picks one.
// Each panel speaks its own language; only its link label follows the language files.
constexpr LanguagePanelOrder kOrder { Language::English, Language::French, Language::Dutch, Language::Italian };
const PanelText kPanels[4] = {
    { "pnl2", "The transmitter could not be opened (not plugged in, driver missing or access refused). ", "Click ",
        "lbl3", "here", " to read how to connect it." },
    { "pnl1", "L'émetteur n'a pas pu être ouvert (non branché, pilote absent ou accès refusé). ", "Cliquez ", "lbl1",
        "ici", " pour lire comment le brancher." },
    { "pnl3", "De zender kon niet geopend worden (niet aangesloten, driver ontbreekt of geen toegang). ", "Klik ",
        "lbl2", "hier", " om te lezen hoe u hem aansluit." },
    { "pnl4", "Non è stato possibile aprire il trasmettitore (non collegato, driver mancante o accesso negato). ",
        "Fate clic ", "lbl4", "qui", " per leggere come collegarlo." },
};

} // namespace

TfrmPortErr::TfrmPortErr(
    CommPort& port, const Settings& settings, FormRegistry& forms, std::function<void()> faqCommand, QWidget* parent)
    : LanguagePanelDialog(settings, kOrder, parent)
    , m_forms(forms)
    , m_faqCommand(std::move(faqCommand))
{
    setObjectName(QStringLiteral("frmPortErr"));
    setWindowTitle(QStringLiteral("Émetteur"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // At least 532 wide, and wider when a panel's text needs it: a fixed minimum on the window
    // would let a small screen cut the Italian line.
    layout->addStrut(532 - 8);
    std::array<QWidget*, 4> panels {};
    for (int i = 0; i < 4; ++i) {
        const PanelText& t = kPanels[i];
        auto* panel = markControl(new QFrame(this), ControlKind::None, t.panel);
        panels[i] = panel;
        panel->setFont(arial);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(QString::fromUtf8(t.line1), panel));
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addWidget(new QLabel(QString::fromUtf8(t.before), panel));
        // A plain-text link: a translated caption cannot break it.
        QLabel* link = markControl(new QLabel(QString::fromUtf8(t.linkWord), panel), ControlKind::URLLabel, t.linkName);
        link->setTextFormat(Qt::PlainText);
        link->setCursor(Qt::PointingHandCursor);
        QFont underlined = arial;
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette blue = link->palette();
        blue.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
        blue.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
        link->setPalette(blue);
        link->installEventFilter(this);
        h->addWidget(link);
        h->addWidget(new QLabel(QString::fromUtf8(t.after), panel));
        h->addStretch();
        v->addLayout(h);
        layout->addWidget(panel);
    }
    layout->addStretch();
    setLanguagePanels(panels);

    connect(&port, &CommPort::portOpenFailed, this, [this] { showForPortFailure(); });
}

bool TfrmPortErr::eventFilter(QObject* watched, QEvent* event)
{
    // A left click on any of the four links opens the driver procedure.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName().startsWith(QLatin1String("lbl"))) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* link = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint()))
            lbl3Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPortErr::lbl3Click()
{
    if (m_faqCommand)
        m_faqCommand();
}

void TfrmPortErr::showForPortFailure()
{
    // The window shows above the program window whose exchange failed, staying on top: above
    // the pairing dialog while it shows (which itself stays reachable above the others), else
    // above the active window of the program.
    QWidget* opener = m_forms.existing(QStringLiteral("RER"));
    if (opener && opener->isVisible())
        opener->raise();
    else
        opener = QApplication::activeWindow();
    // A window being hidden (the status window) cannot be an owner the desktop shows it above.
    if (!opener || opener->window() == this || !opener->isVisible() || !m_forms.all().contains(opener->window()))
        opener = m_forms.existing(QStringLiteral("tpform"));
    if (opener)
        setWindowOwner(this, opener, true);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
}
