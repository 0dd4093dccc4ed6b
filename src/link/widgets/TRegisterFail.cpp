/*
 * Builds the same panel four times from one table and later fills in what depends on the settings.
 * The constructor creates memo and link for every language and hands the panels to the base class.
 * FormShow() lets the base class work first and then writes the support address into all four
 * links, so a changed address appears at the next call. fitMemo() has to follow each change of a
 * memo's text, because the scroll bars are switched off. A click on a link ends in openMail().
 */
#include "link/widgets/TRegisterFail.h"

#include "core/LanguagePanels.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "core/SupportAddresses.h"
#include "kit/ControlKind.h"
#include "kit/DesktopOpener.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// In the order of LanguagePanels::FrenchEnglishDutchItalian.
struct PanelText {
    const char* panel;
    const char* memo;
    const char* link;
    const char* text; // lines separated by "\n"
};

// The index of an entry is also the index into m_pnl, m_memo and m_link, all of size 4, so another
// language means growing each of them and the loops.
const PanelText kPanels[4] = {
    { "pnl1", "mmo1", "lbl1",
        "Vérifiez que vous avez bien tapé le numéro de série de la croix (il se trouve sur le CD).\n"
        "Vérifiez que la croix est sous tension (allumée).\n"
        "Orientez l'antenne vers la croix et réessayez.\n"
        "Si le problème persiste, l'émetteur est peut-être défectueux. Écrivez-nous : " },
    { "pnl2", "mmo2", "lbl2",
        "Check that you typed the serial number of the cross correctly (it is on the CD).\n"
        "Check that the cross is switched on.\n"
        "Turn the antenna towards the cross and try again.\n"
        "If the problem persists, the transmitter may be faulty. Write to us: " },
    { "pnl3", "mmo3", "lbl3",
        "Controleer of u het serienummer van het kruis juist hebt getypt (het staat op de cd).\n"
        "Controleer of het kruis aan staat.\n"
        "Richt de antenne naar het kruis en probeer het opnieuw.\n"
        "Blijft het probleem bestaan, dan is de zender misschien defect. Schrijf ons: " },
    { "pnl4", "mmo4", "lbl4",
        "Verificare di aver digitato correttamente il numero di serie della croce (si trova sul CD).\n"
        "Verificare che la croce sia accesa.\n"
        "Orientare l'antenna verso la croce e riprovare.\n"
        "Se il problema persiste, il trasmettitore potrebbe essere guasto. Scriveteci: " },
};

// The memo as wide as its longest line (within reason) and as high as its wrapped lines, so
// that the advice reads without a scroll bar or an empty stretch under it.
void fitMemo(QPlainTextEdit* memo)
{
    const QFontMetrics metrics(memo->font());
    // With a document margin of 4 and no frame this is 2 * 4 + 0 + 4 = 12, the last 4 being spare
    // pixels.
    const int margins = 2 * int(memo->document()->documentMargin()) + 2 * memo->frameWidth() + 4;
    int widest = 0;
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line.trimmed()));
    // A longest line of 300 pixels gives 324 and is raised to 420, 500 gives 524, and 700 gives
    // 724 and is cut to 640, where it wraps.
    const int textWidth = qBound(420, widest + 24, 640);
    int height = 0;
    for (const QString& line : lines)
        height += metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, line).height();
    memo->setFixedSize(textWidth + margins, height + margins);
}

} // namespace

TRegisterFail::TRegisterFail(const Settings& settings, const MessageTexts& texts, QWidget* parent)
    : LanguagePanelDialog(settings, LanguagePanels::FrenchEnglishDutchItalian, parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("RegisterFail"));
    setWindowTitle(QStringLiteral("ECHEC ENREGISTREMENT"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        const PanelText& t = kPanels[i];
        m_pnl[i] = markControl(new QFrame(this), ControlKind::None, t.panel);
        auto* v = new QVBoxLayout(m_pnl[i]);
        v->setContentsMargins(0, 0, 0, 0);
        m_memo[i] = markControl(new QPlainTextEdit(m_pnl[i]), ControlKind::None, t.memo);
        m_memo[i]->setReadOnly(true);
        m_memo[i]->setFrameShape(QFrame::NoFrame);
        m_memo[i]->setPlainText(QString::fromUtf8(t.text));
        m_memo[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_memo[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Measured only now, since the frame shape and the text both enter into the size.
        fitMemo(m_memo[i]);
        v->addWidget(m_memo[i]);
        m_link[i] = markControl(new QLabel(m_pnl[i]), ControlKind::None, t.link);
        m_link[i]->setCursor(Qt::PointingHandCursor);
        m_link[i]->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The label opens nothing by itself: the target "mail" in its text is only a marker, and
        // openMail() builds the real one.
        connect(m_link[i], &QLabel::linkActivated, this, [this] { openMail(); });
        v->addWidget(m_link[i]);
        layout->addWidget(m_pnl[i]);
    }
    setLanguagePanels({ m_pnl[0], m_pnl[1], m_pnl[2], m_pnl[3] });
}

void TRegisterFail::FormShow()
{
    LanguagePanelDialog::FormShow();
    const QString address = supportMailAddress(settings());
    for (int i = 0; i < 4; ++i) {
        // The label reads this as rich text, so characters such as & in the address have to be
        // escaped.
        m_link[i]->setText(QStringLiteral("<a href=\"mail\">%1</a>").arg(address.toHtmlEscaped()));
        // The address shows only in the link.
        QString text = m_memo[i]->toPlainText();
        if (text.contains(address)) {
            // A shorter text may need less room, so the size is taken again; with the same
            // address, later calls find nothing left to remove.
            text.remove(address);
            m_memo[i]->setPlainText(text);
            fitMemo(m_memo[i]);
        }
    }
}

void TRegisterFail::openMail()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Read afresh at the click, so the mail goes to the address the settings hold now, whatever
    // the link shows.
    url.setPath(supportMailAddress(settings()));
    openOrSay(this, url.toString(), [this](const QString& target) { return m_texts.openFailedText(target); });
}
