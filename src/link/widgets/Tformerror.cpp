#include "link/widgets/Tformerror.h"

#include "core/LanguagePanels.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "core/SupportAddresses.h"
#include "kit/ControlKind.h"
#include "kit/DesktopOpener.h"
#include "link/CommStatus.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Help texts of the four sub-panels, each in its own language (not translated).
const char* const kHelpTexts[4] = {
    "Vérifiez que la croix est sous tension (allumée).\n"
    "Orientez l'antenne vers la croix et réessayez.\n\n"
    "Si le problème persiste, l'émetteur est peut-être défectueux. Écrivez-nous : ",
    "Check that the cross is switched on.\n"
    "Turn the antenna towards the cross and try again.\n\n"
    "If the problem persists, the transmitter may be faulty. Write to us: ",
    "Controleer of het kruis aan staat.\n"
    "Richt de antenne naar het kruis en probeer het opnieuw.\n\n"
    "Blijft het probleem bestaan, dan is de zender misschien defect. Schrijf ons: ",
    "Verificare che la croce sia accesa.\n"
    "Orientare l'antenna verso la croce e riprovare.\n\n"
    "Se il problema persiste, il trasmettitore potrebbe essere guasto. Scriveteci: ",
};

} // namespace

Tformerror::Tformerror(CommStatus& status, const Settings& settings, const MessageTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_status(status)
    , m_settings(settings)
    , m_texts(texts)
{
    build();
    m_barPaint.setSingleShot(true);
    connect(&m_barPaint, &QTimer::timeout, this, &Tformerror::paintBar);
    connect(&m_status, &CommStatus::changed, this, &Tformerror::refresh);
    // A port that cannot be opened hides the window without the gate.
    connect(&m_status, &CommStatus::hideRequested, this, &QWidget::hide);
    refresh();
}

void Tformerror::build()
{
    setObjectName(QStringLiteral("formerror"));
    setWindowTitle(QStringLiteral("Communication"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    m_label1 = markControl(new QLabel(this), ControlKind::Label, "Label1");
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true); // a long failure text wraps instead of running off the window
    QFont bold = m_label1->font();
    bold.setPointSize(bold.pointSize() + 2);
    bold.setBold(true);
    m_label1->setFont(bold);
    m_progressBar1 = markControl(new QProgressBar(this), ControlKind::None, "ProgressBar1");
    m_progressBar1->setRange(0, 100);
    m_button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    connect(m_button1, &QPushButton::clicked, this, &Tformerror::Button1Click);

    // Text rows of a send that could not go out: they are listed here while the send goes on.
    m_gbSkipped = new QGroupBox(this);
    m_gbSkipped->setObjectName(QStringLiteral("gbSkipped"));
    auto* skippedLabel = markControl(
        new QLabel(QStringLiteral("These rows were not sent: the picture of their text is missing or does not fit "
                                  "the cross."),
            m_gbSkipped),
        ControlKind::Label, "lblSkipped");
    skippedLabel->setWordWrap(true);
    m_lvSkipped = markControl(new QTreeWidget(m_gbSkipped), ControlKind::None, "lvSkipped");
    m_lvSkipped->setColumnCount(3);
    m_lvSkipped->setHeaderHidden(true);
    m_lvSkipped->setRootIsDecorated(false);
    m_lvSkipped->setSelectionMode(QAbstractItemView::NoSelection);
    m_lvSkipped->setFocusPolicy(Qt::NoFocus);
    auto* skippedLayout = new QVBoxLayout(m_gbSkipped);
    skippedLayout->addWidget(skippedLabel);
    skippedLayout->addWidget(m_lvSkipped);
    m_gbSkipped->hide();

    m_panel1 = markControl(new QFrame(this), ControlKind::None, "Panel1");
    m_panel1->setAutoFillBackground(true);
    QPalette white = m_panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel1->setPalette(white);
    auto* panelLayout = new QVBoxLayout(m_panel1);
    static const char* const subNames[4] = { "pnl1", "pnl2", "pnl3", "pnl4" };
    static const char* const mailNames[4] = { "lbl1", "lbl2", "lbl3", "lbl4" };
    for (int i = 0; i < 4; ++i) {
        m_sub[i] = markControl(new QFrame(m_panel1), ControlKind::None, subNames[i]);
        auto* l = new QVBoxLayout(m_sub[i]);
        auto* text = new QLabel(QString::fromUtf8(kHelpTexts[i]), m_sub[i]);
        text->setWordWrap(true);
        l->addWidget(text);
        m_mail[i] = markControl(new QLabel(m_sub[i]), ControlKind::URLLabel, mailNames[i]);
        m_mail[i]->setCursor(Qt::PointingHandCursor);
        m_mail[i]->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(m_mail[i], &QLabel::linkActivated, this, [this] { openMail(); });
        l->addWidget(m_mail[i]);
        panelLayout->addWidget(m_sub[i]);
    }
    m_panel1->hide();

    auto* layout = new QVBoxLayout(this);
    // The window follows its content: the help panel and the list of rows left out come and go.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_label1);
    layout->addWidget(m_progressBar1);
    layout->addWidget(m_gbSkipped);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button1);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_panel1);
    m_label1->setMinimumWidth(420);
    updateSubPanels();
}

void Tformerror::refresh()
{
    m_label1->setText(m_status.text());
    if (m_label1->palette().color(QPalette::WindowText) != m_status.colour()) {
        QPalette p = m_label1->palette();
        p.setColor(QPalette::WindowText, m_status.colour());
        m_label1->setPalette(p);
    }
    if (m_progressBar1->value() != m_status.progress()) {
        // A progress bar repaints itself at once when its value changes; held back, it is drawn
        // on the event loop, while the send goes on, and at most every BarPaintIntervalMs: the
        // value is set at once, the drawing of several changes in a row is one.
        m_progressBar1->setUpdatesEnabled(false);
        m_progressBar1->setValue(m_status.progress());
        scheduleBarPaint();
    }
    m_button1->setEnabled(m_status.okEnabled());
    m_panel1->setVisible(m_status.helpPanelVisible());
    refreshSkippedRows();
}

void Tformerror::scheduleBarPaint()
{
    if (m_barPaint.isActive())
        return;
    const qint64 since = m_sinceBarPaint.isValid() ? m_sinceBarPaint.elapsed() : BarPaintIntervalMs;
    m_barPaint.start(int(qMax<qint64>(0, BarPaintIntervalMs - since)));
}

void Tformerror::paintBar()
{
    m_progressBar1->setUpdatesEnabled(true); // asks for the paint of the current value
    m_sinceBarPaint.start();
}

void Tformerror::refreshSkippedRows()
{
    // Notes are only ever added or all cleared, and every change is signalled: the same count
    // is the same list.
    const QList<SkippedRowNote> notes = m_status.notes();
    if (notes.size() == m_lvSkipped->topLevelItemCount())
        return;
    m_lvSkipped->clear();
    for (const SkippedRowNote& note : notes) {
        auto* item = new QTreeWidgetItem(
            m_lvSkipped, { note.serial, QStringLiteral("#%1").arg(note.row), QFileInfo(note.picture).fileName() });
        const QString detail = note.picture + QLatin1Char('\n') + note.reason;
        for (int c = 0; c < 3; ++c)
            item->setToolTip(c, detail);
    }
    for (int c = 0; c < 3; ++c)
        m_lvSkipped->resizeColumnToContents(c);
    // As high as its rows, up to six; more scroll.
    const int rowHeight = notes.isEmpty() ? 0 : m_lvSkipped->sizeHintForRow(0);
    m_lvSkipped->setFixedHeight(int(qMin<qsizetype>(notes.size(), 6)) * rowHeight + 2 * m_lvSkipped->frameWidth() + 2);
    m_gbSkipped->setVisible(!notes.isEmpty());
}

void Tformerror::updateSubPanels()
{
    for (int i = 0; i < 4; ++i)
        m_sub[i]->setVisible(i == m_subPanel);
}

void Tformerror::FormShow()
{
    m_status.prepareShow();
    // Another language keeps the help panel shown last (at first the French one).
    m_subPanel = languagePanel(m_settings.language(), LanguagePanels::FrenchEnglishDutchItalian, m_subPanel);
    updateSubPanels();
    const QString address = supportMailAddress(m_settings);
    for (QLabel* mail : m_mail)
        mail->setText(QStringLiteral("<a href=\"mail\">%1</a>").arg(address.toHtmlEscaped()));
    refresh();
}

void Tformerror::openMail()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportMailAddress(m_settings));
    openOrSay(this, url.toString(), [this](const QString& target) { return m_texts.openFailedText(target); });
}

void Tformerror::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void Tformerror::closeEvent(QCloseEvent* event)
{
    if (m_status.requestClose())
        event->accept();
    else
        event->ignore();
}

void Tformerror::Button1Click()
{
    close();
}

void Tformerror::reject()
{
    close();
}
