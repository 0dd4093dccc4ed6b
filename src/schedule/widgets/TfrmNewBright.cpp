/*
 * Runs the brightness dialog: four picture buttons, "OK" and a stack of four notice pages, one per
 * language, each with a link. A click on a picture goes to the model, whose changed signal leads
 * to refresh(), which redraws the pictures, picks the page and rewrites the links. While the
 * window is hidden refresh() only marks it stale, and showEvent() catches up before it has the
 * model load. Closing passes through done(), which tells the model once per showing. "OK" asks the
 * model to confirm and sends the brightness if it agrees.
 */
#include "schedule/widgets/TfrmNewBright.h"

#include "core/MessageTexts.h"
#include "core/SendCommands.h"
#include "kit/ControlKind.h"
#include "kit/DesktopOpener.h"
#include "schedule/BrightnessDialogModel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <cmath>

namespace {

constexpr int GlyphSize = 72;

// The picture of a choice: a lamp with 0 (automatic: "A"), 1, 2 or 3 rings of rays; bright
// when chosen, grey otherwise.
QPixmap brightnessGlyph(int choice, bool chosen)
{
    QPixmap pm(GlyphSize, GlyphSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = chosen ? QColor(255, 200, 0) : QColor(200, 200, 200);
    const QColor edge = chosen ? QColor(220, 90, 0) : QColor(120, 120, 120);
    const QPointF centre(GlyphSize / 2.0, GlyphSize / 2.0);
    // The pale backdrop is painted first so that the rays and the lamp lie on top of it.
    if (chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 180));
        p.drawRoundedRect(QRectF(1, 1, GlyphSize - 2, GlyphSize - 2), 10, 10);
    }
    p.setPen(QPen(edge, 3, Qt::SolidLine, Qt::RoundCap));
    // Choices 1 to 3 get more and longer rays: choice 1 has 4 rays ending at radius 23, choice 3
    // has 12 ending at 33, which still fits the half width of 36. Choice 0 has its own 8 rays
    // ending at 26.
    const int rays = choice == 0 ? 8 : 4 * choice;
    const double inner = 16, outer = choice == 0 ? 26 : 18 + 5 * choice;
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * M_PI * i / rays;
        p.drawLine(centre + QPointF(std::cos(a) * inner, std::sin(a) * inner),
            centre + QPointF(std::cos(a) * outer, std::sin(a) * outer));
    }
    p.setBrush(body);
    p.drawEllipse(centre, 12, 12);
    // The letter is centred in the 24 by 24 square around the lamp's circle of radius 12, and
    // drawn after it so that the fill does not cover it.
    if (choice == 0) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(edge);
        p.drawText(QRectF(centre.x() - 12, centre.y() - 12, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
    }
    return pm;
}

// The notice of each page, line by line; %1 is the maker's name.
const char* const NoticeLines[4][8] = {
    { "Votre croix est trop lumineuse et gêne votre voisinage ?", "Nous pouvons en calibrer la luminosité.", "",
        "Vous conserverez les 4 choix ci-dessus.", "",
        "Ce calibrage est entièrement gratuit et ne prend que 5 minutes.", "",
        "Pour faire calibrer la luminosité de votre croix, contactez %1." },
    { "Is your cross too bright and does it bother your neighbors?", "We can calibrate its brightness.", "",
        "You will keep the 4 choices above.", "", "The calibration is completely free and takes only 5 minutes.", "",
        "To have the brightness of your cross calibrated, contact %1." },
    { "La vostra croce è troppo luminosa e disturba il vicinato?", "Possiamo calibrarne la luminosità.", "",
        "Manterrete le 4 scelte qui sopra.", "", "La calibrazione è del tutto gratuita e richiede solo 5 minuti.", "",
        "Per far calibrare la luminosità della vostra croce, contattate %1." },
    { "Is uw kruis te fel en stoort het de buurt?", "Wij kunnen de helderheid ervan kalibreren.", "",
        "U behoudt de 4 keuzes hierboven.", "", "De kalibratie is volledig gratis en duurt slechts 5 minuten.", "",
        "Neem voor een kalibratie van uw kruis contact op met %1." },
};

// The notice of a page naming the maker.
QString noticeText(int page, const QString& maker)
{
    // The page indexes the table unchecked, so it must be 0 to 3. The lines are joined before the
    // name is put in because only the last one holds %1, and arg() needs a marker to replace.
    QStringList lines;
    for (const char* line : NoticeLines[page])
        lines.append(QString::fromUtf8(line));
    return lines.join(QLatin1Char('\n')).arg(maker);
}

} // namespace

TfrmNewBright::TfrmNewBright(
    BrightnessDialogModel& model, const MessageTexts& texts, SendCommands& commands, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_texts(texts)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("frmNewBright"));
    setWindowTitle(QStringLiteral("Luminosité"));
    setFixedSize(560, 380);

    static const char* const names[] = { "btn7", "btn8", "btn9", "btn10" };
    static const char* const hints[] = { "Automatique", "Faible", "Normale", "Forte" };
    for (int i = 0; i < 4; ++i) {
        auto* b = markControl(new QPushButton(this), ControlKind::BitBtn, names[i]);
        b->setGeometry(24 + i * 132, 12, 116, 96);
        b->setIconSize(QSize(GlyphSize, GlyphSize));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QString::fromLatin1(hints[i]));
        btn[static_cast<size_t>(i)] = b;
        // The click changes no picture here; the glyphs follow when the model signals a change.
        connect(b, &QPushButton::clicked, this, [this, i] { m_model.choose(i); });
    }
    Button1 = markControl(new QPushButton(QStringLiteral("OK"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(230, 118, 100, 30);
    connect(Button1, &QPushButton::clicked, this, &TfrmNewBright::Button1Click);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 158, 544, 214);
    for (int page = 0; page < 4; ++page) {
        auto* sheet = new QWidget(PageControl1);
        auto* memo = new QTextEdit(sheet);
        memo->setObjectName(QStringLiteral("Memo%1").arg(page + 1));
        memo->setReadOnly(true);
        memo->setGeometry(0, 0, 544, 180);
        memo->setFrameShape(QFrame::NoFrame);
        // The centring is set on the document and not on a piece of text, so it covers every
        // paragraph and still holds when refresh() replaces the notice.
        QTextOption centred = memo->document()->defaultTextOption();
        centred.setAlignment(Qt::AlignHCenter);
        memo->document()->setDefaultTextOption(centred);
        memo->setPlainText(noticeText(page, m_model.makerName()));
        auto* link = new QLabel(sheet);
        link->setObjectName(QStringLiteral("lbl%1").arg(page + 1));
        link->setGeometry(0, 184, 544, 24);
        link->setAlignment(Qt::AlignCenter);
        // The desktop's opener, watched: an address it cannot open is named in a box.
        connect(link, &QLabel::linkActivated, this, [this](const QString& address) {
            openOrSay(this, address, [this](const QString& target) { return m_texts.openFailedText(target); });
        });
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        link->setCursor(Qt::PointingHandCursor);
        Memo[static_cast<size_t>(page)] = memo;
        lbl[static_cast<size_t>(page)] = link;
        PageControl1->addWidget(sheet);
    }

    // The notices above were filled with this name; refresh() compares against it to see whether
    // they must be written again.
    m_maker = m_model.makerName();
    connect(&m_model, &BrightnessDialogModel::changed, this, &TfrmNewBright::refresh);
    refresh();
}

void TfrmNewBright::BitmapSeltct(int flag)
{
    for (int i = 0; i < 4; ++i)
        btn[static_cast<size_t>(i)]->setIcon(QIcon(brightnessGlyph(i, i == flag)));
}

void TfrmNewBright::refresh()
{
    // A hidden window catches up when it is shown: its pictures cost more than the rest of it.
    m_stale = !isVisible();
    // The constructor's own call ends here, as the window is not visible yet. m_stale then stays
    // true, so the first showing draws everything.
    if (m_stale)
        return;
    BitmapSeltct(m_model.selected());
    PageControl1->setCurrentIndex(m_model.page());
    // The four notices are rebuilt only when the name differs from the one they show.
    if (m_maker != m_model.makerName()) {
        m_maker = m_model.makerName();
        for (int page = 0; page < 4; ++page)
            Memo[static_cast<size_t>(page)]->setPlainText(noticeText(page, m_maker));
    }
    const QString address = m_model.afterSalesLink();
    const QColor highlight = palette().color(QPalette::Highlight);
    for (QLabel* link : lbl) {
        // The address cut with an ellipsis at its end when it does not fit.
        const QString shown = link->fontMetrics().elidedText(address, Qt::ElideRight, link->width() - 4);
        // The three values go in with a single arg() call, so a percent sequence inside the
        // address is not taken for a marker. Both the full address and its shortened form are
        // escaped, as the label reads the text as HTML.
        link->setText(QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                          .arg(address.toHtmlEscaped(), highlight.name(), shown.toHtmlEscaped()));
        link->setToolTip(address);
    }
}

void TfrmNewBright::FormShow()
{
    m_model.load();
}

void TfrmNewBright::showEvent(QShowEvent* event)
{
    // Arms done() again, so that this showing will report its own closing to the model.
    m_closed = false;
    QDialog::showEvent(event);
    // Qt already counts the window as visible during its show event, so refresh() does its full
    // work here. Doing it before the load means the catch-up does not depend on the load
    // signalling a change.
    if (m_stale)
        refresh();
    FormShow();
}

void TfrmNewBright::done(int result)
{
    // The flag is set before the model is told, so a second pass through done() during the same
    // showing does not call close() again.
    if (!m_closed) {
        m_closed = true;
        m_model.close();
    }
    QDialog::done(result);
}

void TfrmNewBright::Button1Click()
{
    // The model receives the closing of the window as a callback, and its answer alone decides
    // whether the brightness is sent.
    if (m_model.confirm([this] { done(QDialog::Accepted); }))
        m_commands.sendBrightness();
}
