/*
 * Builds a fixed page from child widgets at absolute coordinates. Qt stacks later siblings above
 * earlier ones, so the order of creation is the order of drawing: the background first, then the
 * buttons, the cross and the animation picture, and the corner tiles over both. Clicks on the four
 * buttons are passed straight on as signals.
 */
#include "ui/widgets/HomeScreenArea.h"

#include "kit/ControlKind.h"
#include "preview/widgets/CrossPreview.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* whiteTile(QWidget* parent, const char* name, int x, int y)
{
    auto* tile = new QLabel(parent);
    tile->setObjectName(QString::fromLatin1(name));
    tile->setGeometry(x, y, 64, 64);
    // A plain label paints no background by itself; with this set, it is filled with the palette's
    // Window colour.
    tile->setAutoFillBackground(true);
    QPalette p = tile->palette();
    p.setColor(QPalette::Window, Qt::white);
    tile->setPalette(p);
    return tile;
}

} // namespace

HomeScreenArea::HomeScreenArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Area_A"));
    setFont(QFont(QStringLiteral("Comic Sans MS"), 7));
    resize(220, 498);

    ABGimg1 = new QLabel(this);
    ABGimg1->setObjectName(QStringLiteral("ABGimg1"));
    ABGimg1->setGeometry(0, 0, 220, 498);
    ABGimg1->setScaledContents(true);

    // Holds the address of each member, so that one loop can create all four buttons and store
    // them.
    struct Big {
        QPushButton** button;
        const char* name;
        const char* caption;
    };
    const Big buttons[] = { { &btn11, "btn11", "START" }, { &btn12, "btn12", "Open" }, { &btn13, "btn13", "Guide" },
        { &btn14, "btn14", "QUESTIONS / REPONSES" } };
    for (int i = 0; i < 4; ++i) {
        auto* b = markControl(
            new QPushButton(QString::fromLatin1(buttons[i].caption), this), ControlKind::Button, buttons[i].name);
        // The tops are 8, 57, 106 and 155; the last button ends at 203, just above the cross at
        // 205.
        b->setGeometry(3, 8 + i * 49, 214, 48);
        *buttons[i].button = b;
    }
    connect(btn11, &QPushButton::clicked, this, &HomeScreenArea::startPressed);
    connect(btn12, &QPushButton::clicked, this, &HomeScreenArea::openPressed);
    connect(btn13, &QPushButton::clicked, this, &HomeScreenArea::guidePressed);
    connect(btn14, &QPushButton::clicked, this, &HomeScreenArea::questionsPressed);

    Pnll2 = new QWidget(this);
    Pnll2->setObjectName(QStringLiteral("Pnll2"));
    Pnll2->setGeometry(8, 205, 192, 192);
    Image11 = new CrossPreview(Pnll2);
    Image11->move(0, 0);

    imgGif = new QLabel(this);
    imgGif->setObjectName(QStringLiteral("imgGif"));
    imgGif->setGeometry(8, 205, 192, 192);
    imgGif->setAlignment(Qt::AlignCenter);
    imgGif->hide();

    // The tiles are a third of the 192 square: the right column starts at 8 + 128 = 136 and the
    // lower row at 205 + 128 = 333, which leaves arms 64 wide.
    pnl5 = whiteTile(this, "pnl5", 8, 205);
    Panel2 = whiteTile(this, "Panel2", 136, 205);
    pnl6 = whiteTile(this, "pnl6", 8, 333);
    pnl4 = whiteTile(this, "pnl4", 136, 333);

    ABgImg2 = new QLabel(this);
    ABgImg2->setObjectName(QStringLiteral("ABgImg2"));
    ABgImg2->setGeometry(14, 427, 177, 48);
    ABgImg2->setScaledContents(true);
}

void HomeScreenArea::showCross(bool shown)
{
    // The animation picture is not hidden in return; swapping the two takes both calls.
    Pnll2->setVisible(shown);
}

void HomeScreenArea::showAnimationPicture(bool shown)
{
    imgGif->setVisible(shown);
}
