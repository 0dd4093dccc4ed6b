/*
 * Draws animations for a cross-shaped display from formulas and font tables, without reading
 * picture files. animation() chooses between scrolling text and a numbered picture; both go
 * through build(), which hands a blank frame, its index and the frame count to a drawing function.
 * Drawers may light dots outside the cross, because keepInsideCross() clears the corners
 * afterwards. staticFrame() gives one still frame, and toCrossPicture() enlarges a frame four
 * times into an indexed image. The coordinates are written for a 48 x 48 grid with its centre at
 * 24, 24.
 */
#include "CrossAnimations.h"

#include "preview/fonts/DotFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <functional>

namespace CrossAnimations {

namespace {

    constexpr double Pi = 3.14159265358979323846;

    // A dot lies outside just when both its column and its row miss the middle range 16 to 31. So
    // (5, 20) is in the left arm, while (5, 5) is in a cut-off corner.
    bool insideCross(int x, int y)
    {
        const bool outerColumn = x < 16 || x >= 32;
        const bool outerRow = y < 16 || y >= 32;
        return !(outerColumn && outerRow);
    }

    // A deterministic generator, so that every build draws the same pictures.
    struct Lcg {
        quint32 state;
        // Unsigned arithmetic wraps round, so large products are well defined. The multiplication
        // moves small neighbouring seeds far apart.
        explicit Lcg(quint32 seed)
            : state(seed * 2654435761u + 12345u)
        {
        }
        // Returns 0 to bound - 1; bound must be above zero because of the division. The low eight
        // bits are shifted out, since in this kind of generator they repeat after short periods.
        int next(int bound)
        {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % static_cast<quint32>(bound));
        }
    };

    DotFrame blankFrame()
    {
        DotFrame frame(Dots, Dots, QImage::Format_Grayscale8);
        // A new QImage holds undefined pixels, so it has to be cleared before drawing.
        frame.fill(0);
        return frame;
    }

    // Dots outside the grid are dropped, so drawers may pass coordinates that run over an edge.
    void setDot(DotFrame& frame, int x, int y)
    {
        if (x >= 0 && y >= 0 && x < Dots && y < Dots)
            frame.scanLine(y)[x] = 255;
    }

    // A painter drawing lit dots: no antialiasing, so every dot is either on or off.
    struct DotPainter : QPainter {
        // Starts with filled shapes without a border. The painter has to end before the frame is
        // written directly or stored; in the drawers its scope takes care of that.
        explicit DotPainter(DotFrame& frame)
            : QPainter(&frame)
        {
            setRenderHint(QPainter::Antialiasing, false);
            setPen(Qt::NoPen);
            setBrush(QColor(255, 255, 255));
        }
        // Switches from filled shapes to strokes, and this holds for all later shapes until pen or
        // brush is set again. Drawers that need both therefore draw the filled parts first.
        void outline(qreal width)
        {
            setPen(QPen(QColor(255, 255, 255), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            setBrush(Qt::NoBrush);
        }
    };

    using Drawer = std::function<void(DotFrame&, int frame, int count)>;

    // Calls draw once per frame with the indices 0 to count - 1, each time on a blank frame, so a
    // drawer must derive the whole picture from the index and cannot build on the frame before.
    Animation build(int count, int delayMs, const Drawer& draw)
    {
        Animation a;
        a.delayMs = delayMs;
        for (int i = 0; i < count; ++i) {
            DotFrame f = blankFrame();
            draw(f, i, count);
            a.frames.append(f);
        }
        return a;
    }

    // Traces a heart curve with 64 points. The y value is subtracted because rows count downwards.
    // At t = 0, y is 5 and gives the notch at the top; at t = Pi, y is -17 and gives the tip,
    // which lies at row 45.1 for the largest scale used, 1.3.
    QPolygonF heart(double scale)
    {
        QPolygonF poly;
        for (int i = 0; i < 64; ++i) {
            const double t = 2 * Pi * i / 64;
            const double x = 16 * std::pow(std::sin(t), 3);
            const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            poly << QPointF(24 + x * scale, 23 - y * scale);
        }
        return poly;
    }

    // Outer and inner corners alternate, so five points give ten corners, 36 degrees apart.
    // Subtracting Pi / 2 turns the first tip upwards.
    QPolygonF star(double outer, double inner, double angle, int points = 5)
    {
        QPolygonF poly;
        for (int i = 0; i < points * 2; ++i) {
            const double r = i % 2 ? inner : outer;
            const double a = angle + Pi * i / points - Pi / 2;
            poly << QPointF(24 + r * std::cos(a), 24 + r * std::sin(a));
        }
        return poly;
    }

    QPolygonF rotated(const QPolygonF& poly, double degrees)
    {
        QTransform t;
        // QTransform applies the last call first: the centre moves to the origin, the shape turns
        // there, and then it moves back. In the opposite order it would swing away from the
        // centre.
        t.translate(24, 24);
        t.rotate(degrees);
        t.translate(-24, -24);
        return t.map(poly);
    }

    // half is the reach from the centre and arm the width of the bars. With 23 and 14 the shape
    // spans 1 to 47 and its bars 17 to 31.
    QPolygonF plusSign(double half, double arm)
    {
        const double a = arm / 2;
        return QPolygonF({ { 24 - a, 24 - half }, { 24 + a, 24 - half }, { 24 + a, 24 - a }, { 24 + half, 24 - a },
            { 24 + half, 24 + a }, { 24 + a, 24 + a }, { 24 + a, 24 + half }, { 24 - a, 24 + half }, { 24 - a, 24 + a },
            { 24 - half, 24 + a }, { 24 - half, 24 - a }, { 24 - a, 24 - a } });
    }

    // Text in the 8 x 16 clock font, placed with its left edge at column x in the band.
    void drawText(DotFrame& f, const QString& text, int x)
    {
        for (int i = 0; i < text.size(); ++i) {
            const int code = text.at(i).unicode();
            // Keeps the index inside the font table. A skipped character still takes up its cell,
            // because the position comes from i.
            if (code < 0x20 || code > 0x7E)
                continue;
            // The table starts at the space, with 16 bytes per character, one per row, and the
            // highest bit on the left. "A" (0x41) begins at byte 33 * 16 = 528.
            const quint8* glyph = Font8x16 + (code - 0x20) * 16;
            for (int row = 0; row < 16; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if (glyph[row] & (0x80 >> bit))
                        setDot(f, x + i * 8 + bit, 16 + row);
        }
    }

    // Text in the 8 x 8 font with its top row at cross row y.
    void drawSmallText(DotFrame& f, const QString& text, int x, int y)
    {
        for (int i = 0; i < text.size(); ++i) {
            const int code = text.at(i).unicode();
            if (code < 0x20 || code > 0x7E)
                continue;
            // The same layout as the large font with 8 bytes per character, so "A" begins at byte
            // 33 * 8 = 264.
            const quint8* glyph = Font8x8 + (code - 0x20) * 8;
            for (int row = 0; row < 8; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if (glyph[row] & (0x80 >> bit))
                        setDot(f, x + i * 8 + bit, y + row);
        }
    }

    // The arms light the outline of a plus sign around a text, as the cross option shows it.
    void drawArmOutline(DotFrame& f)
    {
        // One square lies in the upper arm and one in the lower, which leaves rows 16 to 31 free
        // for the text.
        DotPainter p(f);
        p.outline(2);
        p.drawRect(QRectF(18, 2, 11, 11));
        p.drawRect(QRectF(18, 35, 11, 11));
    }

    // Has a caption for each number that isTextAnimation() accepts. The two must stay in step, or
    // a number would scroll an empty text.
    QString defaultCaption(int number)
    {
        switch (number) {
        case 14:
            return QStringLiteral("OUVERT");
        case 15:
            return QStringLiteral("FERME");
        case 16:
            return QStringLiteral("DE GARDE");
        case 17:
            return QStringLiteral("BIENVENUE");
        case 18:
            return QStringLiteral("MERCI");
        case 19:
            return QStringLiteral("BONNE ANNEE");
        case 20:
            return QStringLiteral("JOYEUX NOEL");
        case 21:
            return QStringLiteral("JOYEUSES PAQUES");
        default:
            return {};
        }
    }

    bool isTextAnimation(int number)
    {
        return number >= 14 && number <= 21;
    }

    Animation textAnimation(const QString& caption)
    {
        // Each character is 8 columns wide. Frame 0 starts the text just beyond the right edge,
        // and the last frame places it at 1 - width, with one column left to see. "MERCI" is 40
        // columns wide and needs 88 frames.
        const int width = caption.size() * 8;
        const int count = width + Dots; // enters from the right, leaves on the left
        return build(count, 50, [&](DotFrame& f, int t, int) {
            drawText(f, caption, Dots - t);
            // The outline changes between lit and dark every 12 frames, which is 600 ms at 50 ms a
            // frame.
            if ((t / 12) % 2 == 0)
                drawArmOutline(f);
        });
    }

    // Many drawers below work with t / n so that the step from the last frame back to frame 0 is
    // as large as the others and the loop shows no jump.
    Animation pictureAnimation(int number)
    {
        switch (number) {
        case 1: // beating heart
            return build(12, 80, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                // The scale runs from 0.95 at frame 0 up to 1.3 at frame 6 and back.
                p.drawPolygon(heart(0.95 + 0.35 * std::abs(std::sin(Pi * t / n))));
            });
        case 2: // turning star
            return build(12, 90, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                // A fifth of a turn is enough, because the star then looks the same again: 6
                // degrees per frame.
                p.drawPolygon(star(23, 9, 2 * Pi / 5 * t / n));
            });
        case 3: // spinning cross
            return build(12, 80, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                // A plus sign repeats after a quarter turn, which makes 7.5 degrees per frame.
                p.drawPolygon(rotated(plusSign(23, 14), 90.0 * t / n));
            });
        case 4: // pulsing cross outline
            return build(10, 90, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                p.outline(2);
                // Rises and falls in equal steps: with n = 10, k is 0.2 at frame 0, 1.0 at frame 5
                // and 0.36 at frame 9. The casts prevent an integer division, which would give 0
                // for most frames.
                const double k = 0.2 + 0.8 * (t < n / 2 ? double(t) / (n / 2) : double(n - t) / (n / 2));
                p.drawPolygon(plusSign(6 + 17 * k, 4 + 12 * k));
            });
        case 5: // rain
            return build(16, 60, [](DotFrame& f, int t, int) {
                // The same seed in every frame gives each drop the same column and starting row,
                // so t alone moves it. 16 frames of 3 rows make 48, one full pass.
                Lcg rng(5);
                for (int i = 0; i < 22; ++i) {
                    const int x = rng.next(Dots), y0 = rng.next(Dots);
                    for (int k = 0; k < 3; ++k)
                        setDot(f, x, (y0 + 3 * t + k) % Dots);
                }
            });
        case 6: // snow
            return build(24, 110, [](DotFrame& f, int t, int n) {
                Lcg rng(6);
                for (int i = 0; i < 30; ++i) {
                    // The order of these calls decides the picture: one more call to next() would
                    // move the flakes that follow. The phase keeps them from swaying together.
                    const int x = rng.next(Dots), y0 = rng.next(Dots), phase = rng.next(24);
                    const int drift = static_cast<int>(std::lround(1.5 * std::sin(2 * Pi * (t + phase) / n)));
                    setDot(f, x + drift, (y0 + 2 * t) % Dots);
                }
            });
        case 7: // sun with turning rays
            return build(8, 100, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                p.drawEllipse(QPointF(24, 24), 8.5, 8.5);
                p.outline(2.5);
                for (int r = 0; r < 12; ++r) {
                    // The 12 rays are 30 degrees apart and turn by 30 degrees over the loop, so
                    // each ends where its neighbour began.
                    const double a = 2 * Pi * r / 12 + (2 * Pi / 12) * t / n;
                    p.drawLine(QPointF(24 + 12 * std::cos(a), 24 + 12 * std::sin(a)),
                        QPointF(24 + 22 * std::cos(a), 24 + 22 * std::sin(a)));
                }
            });
        case 8: // moon and twinkling stars
            return build(8, 160, [](DotFrame& f, int t, int) {
                {
                    // The inner block ends the painter before setDot() writes to the same image.
                    DotPainter p(f);
                    QPainterPath moon;
                    moon.addEllipse(QPointF(24, 24), 14, 14);
                    QPainterPath bite;
                    bite.addEllipse(QPointF(31, 20), 12, 12);
                    p.drawPath(moon.subtracted(bite));
                }
                Lcg rng(8);
                for (int i = 0; i < 10; ++i) {
                    const int x = rng.next(Dots), y = rng.next(Dots), phase = rng.next(8);
                    // Each star is dark for one frame in four and grows to a small plus in
                    // another. The 8 frames hold two such rounds, so the loop closes.
                    if ((t + phase) % 4 != 0) {
                        setDot(f, x, y);
                        if ((t + phase) % 4 == 2) {
                            setDot(f, x - 1, y);
                            setDot(f, x + 1, y);
                            setDot(f, x, y - 1);
                            setDot(f, x, y + 1);
                        }
                    }
                }
            });
        case 9: // fireworks
            return build(18, 70, [](DotFrame& f, int t, int) {
                const QPointF centres[3] = { { 24, 24 }, { 12, 22 }, { 36, 26 } };
                for (int b = 0; b < 3; ++b) {
                    // The bursts start 6 frames apart. Adding 18 keeps the value from going
                    // negative: at t = 0 the third burst has age 6. Each is visible for 12 frames
                    // and dark for the other 6.
                    const int age = (t + 18 - 6 * b) % 18;
                    if (age > 11)
                        continue;
                    const double r = 1.5 + 1.6 * age;
                    for (int k = 0; k < 12; ++k) {
                        // Adding b, in radians, turns the three bursts against each other.
                        const double a = 2 * Pi * k / 12 + b;
                        setDot(f, qRound(centres[b].x() + r * std::cos(a)), qRound(centres[b].y() + r * std::sin(a)));
                        if (age > 2)
                            setDot(f, qRound(centres[b].x() + (r - 2) * std::cos(a)),
                                qRound(centres[b].y() + (r - 2) * std::sin(a)));
                    }
                }
            });
        case 10: // waves
            return build(16, 70, [](DotFrame& f, int t, int n) {
                for (int x = 0; x < Dots; ++x) {
                    // The thick wave fits twice into 48 columns and moves right; the thin one
                    // below fits once and moves left, because its time term has the opposite sign.
                    const double y = 24 + 9 * std::sin(2 * Pi * (x / 24.0 - double(t) / n));
                    for (int k = -1; k <= 1; ++k)
                        setDot(f, x, qRound(y) + k);
                    const double y2 = 24 + 18 * std::sin(2 * Pi * (x / 48.0 + double(t) / n));
                    setDot(f, x, qRound(y2));
                }
            });
        case 11: // spiral
            return build(12, 80, [](DotFrame& f, int t, int n) {
                // The step is small enough to leave no gaps: at the outer end the radius is about
                // 22.6, so 0.02 moves less than half a dot.
                for (double s = 0; s < 6 * Pi; s += 0.02) {
                    const double r = 1.2 * s;
                    const double a = s + 2 * Pi * t / n;
                    for (int arm = 0; arm < 2; ++arm)
                        setDot(f, qRound(24 + r * std::cos(a + Pi * arm)), qRound(24 + r * std::sin(a + Pi * arm)));
                }
            });
        case 12: // flower opening
            return build(12, 100, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                const double k = t < n / 2 ? double(t) / (n / 2) : double(n - t) / (n / 2);
                const double length = 8 + 13 * k;
                for (int petal = 0; petal < 6; ++petal) {
                    // save() and restore() undo the move and the turn, which would otherwise add
                    // up from petal to petal.
                    p.save();
                    p.translate(24, 24);
                    p.rotate(60.0 * petal + 15 * k);
                    p.drawEllipse(QRectF(2, -3.5, length, 7));
                    p.restore();
                }
                // Black on top cuts the middle out of the petals already drawn.
                p.setBrush(QColor(0, 0, 0));
                p.drawEllipse(QPointF(24, 24), 4, 4);
            });
        case 13: // rising bubbles
            return build(16, 80, [](DotFrame& f, int t, int) {
                DotPainter p(f);
                p.outline(1);
                Lcg rng(13);
                for (int i = 0; i < 9; ++i) {
                    const int x = 4 + rng.next(40), y0 = rng.next(Dots), r = 1 + rng.next(3);
                    // In C++ the remainder of a negative number is negative, so Dots is added and
                    // the remainder taken again: -13 becomes Dots - 13.
                    const int y = ((y0 - 3 * t) % Dots + Dots) % Dots;
                    p.drawEllipse(QPointF(x, y), r, r);
                }
            });
        case 22: // turning capsule
            return build(12, 90, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                p.translate(24, 24);
                p.rotate(180.0 * t / n);
                p.drawRoundedRect(QRectF(-20, -7, 40, 14), 7, 7);
                // The black rectangles cut a dividing line and hollow out one half, leaving a lit
                // rim around it.
                p.setBrush(QColor(0, 0, 0));
                p.drawRect(QRectF(-0.5, -5, 1.5, 10));
                p.drawRect(QRectF(2, -5, 16, 10));
            });
        case 23: // caduceus: two snakes climbing a staff
            return build(12, 80, [](DotFrame& f, int t, int n) {
                for (int y = 1; y < 47; ++y) {
                    setDot(f, 23, y);
                    setDot(f, 24, y);
                    // Each snake winds once in 16 rows. The opposite sign in the second one makes
                    // them cross over the staff.
                    const double phase = 2 * Pi * (y / 16.0 + double(t) / n);
                    setDot(f, qRound(23.5 + 7 * std::sin(phase)), y);
                    setDot(f, qRound(23.5 - 7 * std::sin(phase)), y);
                }
                // The integer division makes steps three dots wide, from row 8 at the left end up
                // to row 4 in the middle.
                for (int x = 12; x < 36; ++x) // wings
                    setDot(f, x, 4 + std::abs(x - 24) / 3);
            });
        case 24: // heartbeat trace
            return build(24, 60, [](DotFrame& f, int t, int) {
                const int shape[16] = { 0, 0, 1, 2, 0, -1, -3, 10, -12, -4, 0, 1, 2, 1, 0, 0 };
                for (int x = 0; x < Dots; ++x) {
                    // The trace repeats every 24 columns and moves 2 columns left per frame.
                    // Positions 16 to 23 have no entry in shape and are drawn as the flat line.
                    const int s = ((x + 2 * t) % 24 + 24) % 24;
                    const int dy = s < 16 ? shape[s] : 0;
                    setDot(f, x, 24 - dy);
                    if (s > 0 && s < 16) { // join the steep strokes
                        const int prev = shape[s - 1];
                        // Fills the column between two neighbouring values: from -3 to 10 it
                        // lights rows 14 to 27.
                        for (int y = qMin(prev, dy); y <= qMax(prev, dy); ++y)
                            setDot(f, x, 24 - y);
                    }
                }
            });
        case 25: // sparkles
            return build(12, 90, [](DotFrame& f, int t, int) {
                Lcg rng(25);
                for (int i = 0; i < 14; ++i) {
                    const int x = rng.next(Dots), y = rng.next(Dots), phase = rng.next(12);
                    const int age = (t + phase) % 12;
                    if (age < 6) {
                        // The arm length runs 0, 1, 2, 2, 1, 0 over ages 0 to 5; the sparkle is
                        // dark for the next six frames.
                        const int arm = age < 3 ? age : 5 - age;
                        for (int k = -arm; k <= arm; ++k) {
                            setDot(f, x + k, y);
                            setDot(f, x, y + k);
                        }
                    }
                }
            });
        case 26: // sliding diagonal bands
            return build(12, 70, [](DotFrame& f, int t, int) {
                // Dots with the same x + y lie on one diagonal. 5 of every 12 diagonals are lit,
                // and they shift by one per frame, so 12 frames close the loop.
                for (int y = 0; y < Dots; ++y)
                    for (int x = 0; x < Dots; ++x)
                        if (((x + y + t) % 12 + 12) % 12 < 5)
                            setDot(f, x, y);
            });
        case 27: // clock hands
            return build(12, 150, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                for (int h = 0; h < 12; ++h) {
                    const double a = 2 * Pi * h / 12;
                    // Sine for x and minus cosine for y put angle 0 at the top and let it run
                    // clockwise.
                    p.drawEllipse(QPointF(24 + 21 * std::sin(a), 24 - 21 * std::cos(a)), 1.2, 1.2);
                }
                p.outline(2.5);
                const double minute = 2 * Pi * t / n;
                // The hour hand moves from 2 towards 3 while the minute hand goes round once.
                const double hour = 2 * Pi * (2 + double(t) / n) / 12;
                p.drawLine(QPointF(24, 24), QPointF(24 + 17 * std::sin(minute), 24 - 17 * std::cos(minute)));
                p.drawLine(QPointF(24, 24), QPointF(24 + 10 * std::sin(hour), 24 - 10 * std::cos(hour)));
            });
        case 28: // sliding checkerboard
            return build(16, 80, [](DotFrame& f, int t, int) {
                for (int y = 0; y < Dots; ++y)
                    for (int x = 0; x < Dots; ++x)
                        if ((((x + t) / 8) + ((y + t) / 8)) % 2 == 0)
                            setDot(f, x, y);
            });
        case 29: // growing squares
            return build(12, 80, [](DotFrame& f, int t, int n) {
                DotPainter p(f);
                p.outline(2);
                for (int k = 0; k < 3; ++k) {
                    // Each square grows by 2 per frame and starts again from the centre at 24. At
                    // t = 0 the halves are 2, 10 and 18; the distance of 8 also holds across the
                    // wrap.
                    const double half = std::fmod(2 + 8.0 * k + 24.0 * t / n, 24.0);
                    p.drawRect(QRectF(24 - half, 24 - half, 2 * half, 2 * half));
                }
            });
        case 30: // random dots
            return build(10, 120, [](DotFrame& f, int t, int) {
                // The seed contains t, so the dots differ from frame to frame.
                Lcg rng(3000 + t);
                for (int i = 0; i < 500; ++i)
                    setDot(f, rng.next(Dots), rng.next(Dots));
            });
        default: { // any other number: sweeping bars seeded by the number
            Lcg rng(static_cast<quint32>(number));
            // The period is 6 to 15 columns and is also the number of frames, so the bars have
            // moved by exactly one period when the loop restarts. With an odd period such as 7, 3
            // columns are lit and 4 dark.
            const int period = 6 + rng.next(10);
            return build(period, 90, [period](DotFrame& f, int t, int) {
                for (int y = 0; y < Dots; ++y)
                    for (int x = 0; x < Dots; ++x)
                        if ((x + t) % period < period / 2)
                            setDot(f, x, y);
            });
        }
        }
    }

    // Runs after the drawing, so the drawers need not know the shape of the cross. The threshold
    // leaves nothing but 0 and 255.
    void keepInsideCross(DotFrame& f)
    {
        for (int y = 0; y < Dots; ++y) {
            uchar* line = f.scanLine(y);
            for (int x = 0; x < Dots; ++x)
                if (!insideCross(x, y))
                    line[x] = 0;
                else
                    line[x] = line[x] >= 128 ? 255 : 0;
        }
    }

} // namespace

// Reduces a caption to characters the fonts can draw. The KD form splits an accented letter into
// letter and accent, and the accent falls outside the range, so "Été" becomes "ETE". Characters
// that do not split into ASCII disappear, and spaces at the ends or in a row are removed.
QString foldCaption(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            folded += c.toUpper();
    return folded.simplified();
}

Animation animation(int number, const QString& caption)
{
    Animation a;
    // The caption counts for the text numbers alone; an empty one selects the built-in text, which
    // is used without folding.
    if (isTextAnimation(number))
        a = textAnimation(caption.isEmpty() ? defaultCaption(number) : foldCaption(caption));
    else
        a = pictureAnimation(number);
    for (DotFrame& f : a.frames)
        keepInsideCross(f);
    return a;
}

DotFrame staticFrame(int number, const QString& caption)
{
    DotFrame f;
    if (isTextAnimation(number)) {
        // The beginning of the text, at rest in the middle of the band, the arms lit.
        const QString text = caption.isEmpty() ? defaultCaption(number) : foldCaption(caption);
        f = blankFrame();
        // Six characters of 8 columns fill the 48 dots. "MERCI" takes 40 and starts at column 4.
        if (text.size() <= 6) {
            drawText(f, text, (Dots - 8 * text.size()) / 2);
        } else {
            // Two lines of the small font: the first word(s) that fit, then the rest.
            const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString first = words.value(0);
            int next = 1;
            // Adds words to the first line while it stays within six characters, counting the
            // space. "DE GARDE" would need 8, so it splits into "DE" and "GARDE".
            while (next < words.size() && first.size() + 1 + words.at(next).size() <= 6)
                first += QLatin1Char(' ') + words.at(next++);
            const QString second = words.mid(next).join(QLatin1Char(' ')).left(6);
            // A single long word is cut, not wrapped: "BIENVENUE" shows as "BIENVE" with an empty
            // second line.
            first = first.left(6);
            drawSmallText(f, first, (Dots - 8 * first.size()) / 2, 16);
            drawSmallText(f, second, (Dots - 8 * second.size()) / 2, 24);
        }
        drawArmOutline(f);
        keepInsideCross(f);
        return f;
    }
    const Animation a = animation(number);
    // Takes the middle frame: for the heart, frame 6 of 12, where it is largest.
    return a.frames.at(a.frames.size() / 2);
}

QVector<QRgb> colours()
{
    // The order is fixed, because toCrossPicture() writes these positions as pixel values: 0
    // black, 1 green, 2 white.
    return { qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255) };
}

QImage toCrossPicture(const DotFrame& dots)
{
    QImage picture(Dots * 4, Dots * 4, QImage::Format_Indexed8);
    picture.setColorTable(colours());
    // The black left here later shows as the lines between the dots.
    picture.fill(0);
    for (int row = 0; row < Dots; ++row)
        for (int column = 0; column < Dots; ++column) {
            if (!insideCross(column, row)) {
                // A cut-off corner is white over its whole 4 x 4 cell, without grid lines.
                for (int y = 4 * row; y < 4 * row + 4; ++y)
                    memset(picture.scanLine(y) + 4 * column, 2, 4);
                continue;
            }
            // Lit dots green, dark dots black, as the simulated cross draws them.
            const uchar index = dots.constScanLine(row)[column] ? 1 : 0;
            // A dot fills 3 x 3 pixels of its cell; the left column and the bottom row stay black.
            for (int y = 4 * row; y < 4 * row + 3; ++y)
                memset(picture.scanLine(y) + 4 * column + 1, index, 3);
        }
    return picture;
}

} // namespace CrossAnimations
