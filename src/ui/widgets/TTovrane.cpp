/*
 * Builds a contact dialog with four language panels stacked in one column, then shows one of them
 * or the whole stack. The constructor creates and names the widgets but leaves the texts empty. At
 * each showing, FormShow fills the texts from the settings, picks the panel, sizes the window and
 * places it, in that order, because the later positions depend on the final size. m_panel carries
 * the choice from one showing to the next. Apart from this, an event filter on pnl5 turns a double
 * click into writes to the port.
 */
#include "ui/widgets/TTovrane.h"

#include "core/IniFile.h"
#include "core/LanguagePanels.h"
#include "core/MessageTexts.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/SupportAddresses.h"
#include "kit/TURLLabel.h"
#include "link/CommPort.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

constexpr int Width = 759;
constexpr int PanelHeight = 330;

// The contact text of a language panel: %1 the company, %2 its address, %3 the telephone.
QString contactText(int language)
{
    // The case numbers are panel positions, the l of fillTexts and FormShow: 0 French, 1 English,
    // 2 Dutch, and 3 Italian through the default.
    switch (language) {
    case 0:
        return QStringLiteral("Pour joindre %1 :\n%2\nTél. %3\n\nService après-vente : écrivez-nous ou "
                              "appelez-nous aux heures d'ouverture.\nPour une aide à distance, téléchargez le "
                              "programme d'assistance ci-dessous et communiquez-nous son numéro.");
    case 1:
        return QStringLiteral("To contact %1:\n%2\nPhone %3\n\nAfter-sales service: write to us or call us "
                              "during office hours.\nFor remote help, download the support program below and "
                              "give us its number.");
    case 2:
        return QStringLiteral("Contact opnemen met %1:\n%2\nTel. %3\n\nKlantendienst: schrijf of bel ons tijdens de "
                              "kantooruren.\nVoor hulp op afstand downloadt u hieronder het hulpprogramma en "
                              "geeft u ons het nummer door.");
    default:
        return QStringLiteral("Per contattare %1:\n%2\nTel. %3\n\nAssistenza: scriveteci o chiamateci in orario "
                              "d'ufficio.\nPer un aiuto a distanza, scaricate qui sotto il programma di assistenza "
                              "e comunicateci il suo numero.");
    }
}

QFrame* whitePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    return panel;
}

} // namespace

TTovrane::TTovrane(CommPort& port, const Settings& settings, const MessageTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_port(port)
    , m_settings(settings)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("Tovrane"));
    setWindowTitle(QString::fromUtf8(SettingsKeys::ContactCompany.def));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(Width, 4 * PanelHeight);

    // Addresses of the member pointers, so that the loop can fill pnl1 to pnl4 and mmo1 to mmo4 by
    // index.
    QFrame** panels[4] = { &pnl1, &pnl2, &pnl3, &pnl4 };
    QPlainTextEdit** memos[4] = { &mmo1, &mmo2, &mmo3, &mmo4 };
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    for (int l = 0; l < 4; ++l) {
        QFrame* panel = whitePanel(this);
        panel->setObjectName(QStringLiteral("pnl%1").arg(l + 1));
        panel->setGeometry(0, l * PanelHeight, Width, PanelHeight);
        *panels[l] = panel;
        auto* memo = new QPlainTextEdit(panel);
        memo->setObjectName(QStringLiteral("mmo%1").arg(l + 1));
        memo->setReadOnly(true);
        memo->setFrameShape(QFrame::NoFrame);
        memo->setFont(arial);
        memo->setGeometry(20, 10, Width - 40, 170);
        memo->setFocusPolicy(Qt::NoFocus);
        *memos[l] = memo;
        for (int k = 0; k < 4; ++k) {
            // Links are numbered across the panels, and fillTexts finds them by the same formula:
            // the second link (k = 1) of the third panel (l = 2) has n = 9 and is named
            // URLLabel10.
            const int n = l * 4 + k;
            QFrame* linkPanel = whitePanel(panel);
            linkPanel->setObjectName(QStringLiteral("Panel%1").arg(n + 1));
            // The memo ends at y = 180; the rows follow at 185, 219, 253 and 287, and the last
            // ends at 317, inside the 330 of the panel.
            linkPanel->setGeometry(20, 185 + k * 34, Width - 40, 30);
            auto* link = new TURLLabel(linkPanel);
            link->setObjectName(QStringLiteral("URLLabel%1").arg(n + 1));
            link->setFont([&] {
                QFont f = arial;
                f.setUnderline(true);
                return f;
            }());
            link->setAlignment(Qt::AlignCenter);
            link->setGeometry(0, 0, Width - 40, 30);
            link->failedText = [this](const QString& target) { return m_texts.openFailedText(target); };
            Panel[n] = linkPanel;
            URLLabel[n] = link;
            if (k == 3)
                linkPanel->hide(); // the plug-in download is not offered
        }
    }

    // Created after the language panels, so it lies above them and gets the mouse first.
    pnl5 = whitePanel(this);
    pnl5->setObjectName(QStringLiteral("pnl5"));
    pnl5->resize(39, 39);
    pnl5->installEventFilter(this);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(Width + 20, 0, 40, 20); // beyond the right edge: it only takes the focus
}

QByteArray TTovrane::serviceSequence()
{
    // Three bytes written in hexadecimal, then four ASCII characters sent as they stand.
    return QByteArray::fromHex("A55A1A") + QByteArrayLiteral("864K");
}

void TTovrane::fillTexts()
{
    const IniFile ini = m_settings.file();
    const QString company = readSetting(ini, SettingsKeys::ContactCompany);
    // The title names the maker its text names.
    setWindowTitle(company);
    const QString address = readSetting(ini, SettingsKeys::ContactAddress);
    const QString phone = readSetting(ini, SettingsKeys::ContactPhone);
    // Web site, support mail, remote-support download, plug-in download; each shows its address.
    const QString mail = supportMailAddress(m_settings);
    const QString urls[4] = { readSetting(ini, SettingsKeys::MakerWebSite), QStringLiteral("mailto:") + mail,
        readSetting(ini, SettingsKeys::RemoteSupportDownload), readSetting(ini, SettingsKeys::PluginDownload) };
    // The mail link shows the bare address, without the mailto: prefix its Url needs.
    const QString captions[4] = { urls[0], mail, urls[2], urls[3] };
    QPlainTextEdit* memos[4] = { mmo1, mmo2, mmo3, mmo4 };
    for (int l = 0; l < 4; ++l) {
        // One arg() call with three strings replaces the places in a single pass, so a percent
        // sign and digit inside the company name is not taken for a place.
        memos[l]->setPlainText(contactText(l).arg(company, address, phone));
        for (int k = 0; k < 4; ++k) {
            TURLLabel* link = URLLabel[l * 4 + k];
            link->Url = urls[k];
            link->setText(captions[k]);
        }
    }
    for (QPlainTextEdit* memo : memos) {
        // defaultTextOption() returns a copy; the centring takes effect when it is set back on the
        // document.
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(Qt::AlignCenter);
        memo->document()->setDefaultTextOption(option);
    }
}

void TTovrane::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TTovrane::FormShow()
{
    fillTexts();
    // Another language leaves the panels as they were: all four until a language picks one.
    m_panel = languagePanel(m_settings.language(), LanguagePanels::FrenchEnglishDutchItalian, m_panel);
    QFrame* panels[4] = { pnl1, pnl2, pnl3, pnl4 };
    if (m_panel >= 0) {
        for (int l = 0; l < 4; ++l)
            panels[l]->setVisible(l == m_panel);
        // The constructor stacked the panels: the Dutch one, for instance, stands at y = 660 and
        // would be outside the shrunken window.
        panels[m_panel]->move(0, 0);
        setFixedSize(Width, PanelHeight + 10);
    } else {
        for (int l = 0; l < 4; ++l) {
            panels[l]->setVisible(true);
            panels[l]->move(0, l * PanelHeight);
        }
        setFixedSize(Width, 4 * PanelHeight);
    }
    // Needs the size set just above. With one panel the window is 759 by 340, which puts the 39
    // pixel spot at 713, 274.
    pnl5->move(width() - 46, height() - 66);
    // Centred on the screen at the height of its language (placed before it had that height);
    // the four panels together may be taller than the screen: their top stays on it.
    const QRect area = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    // Four panels are 1320 high: on a free area 1080 high starting at 0, centring gives a top near
    // -120, and qMax brings it back to 0.
    move(frame.left(), qMax(frame.top(), area.top()));
    Edit1->setFocus();
    Edit1->setSelection(0, 1);
}

bool TTovrane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnl5 && event->type() == QEvent::MouseButtonDblClick && pnl5->isEnabled()) {
        pnl5DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The filter ignores a disabled spot, so a double click handled while the twelve writes run does
// not start another series.
void TTovrane::pnl5DblClick()
{
    pnl5->setEnabled(false);
    for (int i = 0; i < 12; ++i)
        m_port.WriteRawSequence(serviceSequence());
    pnl5->setEnabled(true);
}
