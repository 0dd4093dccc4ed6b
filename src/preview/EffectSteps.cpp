#include "preview/EffectSteps.h"

#include <cstring>

namespace {

// What differs between the two variants: the width and position of the fed content.
struct StepVariant {
    int K; // content width
    int L; // first column of the centred content
    int H; // half the content
    int F; // first fed column of the left-going diagonals at step 0
    int strips; // 8-column strips of case 13
    int E; // first column of the wipe
};

constexpr StepVariant ClockVariant { 40, 4, 20, 19, 6, 47 };
constexpr StepVariant TemperatureVariant { 32, 8, 16, 23, 4, 31 };

using Buffer = quint8[BufferRows][BufferColumns];

inline bool inBuffer(int R, int c)
{
    return R >= 0 && R < BufferRows && c >= 0 && c < BufferColumns;
}

// Every cell (R, c) takes the old cell (R + dr, c + dc); sources outside the buffer are dark.
void shiftAll(Buffer& b, const Buffer& old, int dr, int dc)
{
    for (int R = 0; R < BufferRows; ++R)
        for (int c = 0; c < BufferColumns; ++c)
            b[R][c] = inBuffer(R + dr, c + dc) ? old[R + dr][c + dc] : 0;
}

// Writes dots row `dotRow`, columns 0..K-1, into buffer row R from column `first` on.
void feedRow(Buffer& b, const PreviewData& d, int R, int first, int dotRow, int K)
{
    for (int k = 0; k < K; ++k) {
        const int c = first + k;
        if (c >= 0 && c < BufferColumns)
            b[R][c] = d.dot(dotRow, k);
    }
}

void step(PreviewData& d, const StepVariant& v, int p, bool leaving, int caseNumber)
{
    if (caseNumber < 0 || caseNumber > 14 || caseNumber == 10)
        return;
    Buffer& b = d.PreviewBuffer;
    Buffer old;
    std::memcpy(old, b, sizeof old);
    const int W = d.PreviewDotsWidth;

    switch (caseNumber) {
    case 0: // scroll left, 2 columns; columns 46 and 47 are never written
        for (int R = 0; R < BufferRows; ++R)
            for (int c = 0; c <= 45; ++c)
                b[R][c] = old[R][c + 2];
        if (!leaving)
            for (int r = 0; r < 16; ++r) {
                b[r][44] = d.dot(r, p);
                b[r][45] = d.dot(r, p + 1);
            }
        break;
    case 1: // scroll right, 2 columns; columns 0 and 1 keep their values
        for (int R = 0; R < BufferRows; ++R)
            for (int c = 2; c <= 47; ++c)
                b[R][c] = old[R][c - 2];
        if (!leaving)
            for (int r = 0; r < 16; ++r) {
                b[r][2] = d.dot(r, W - p - 2);
                b[r][3] = d.dot(r, W - p - 1);
                b[r][0] = 0;
                b[r][1] = 0;
            }
        break;
    case 2: // move down; row 0 keeps its values
        for (int R = 1; R < BufferRows; ++R)
            for (int c = 0; c <= 47; ++c)
                b[R][c] = old[R - 1][c];
        if (!leaving)
            feedRow(b, d, 0, v.L, W - 1 - p, v.K);
        break;
    case 3: // move up inside the band; row 15 keeps its values
        for (int R = 0; R <= 14; ++R)
            for (int c = 0; c <= 47; ++c)
                b[R][c] = old[R + 1][c];
        if (!leaving)
            feedRow(b, d, 15, v.L, p, v.K);
        break;
    case 4: // close from both sides
        for (int r = 0; r < 16; ++r) {
            for (int c = 1; c <= 23; ++c)
                b[r][c] = old[r][c - 1];
            for (int c = 24; c <= 46; ++c)
                b[r][c] = old[r][c + 1];
        }
        if (!leaving)
            for (int r = 0; r < 16; ++r) {
                b[r][0] = p < v.H ? d.dot(r, v.H - 1 - p) : 0;
                b[r][47] = p < v.H ? d.dot(r, v.H + p) : 0;
            }
        break;
    case 5: // open from the middle
        for (int r = 0; r < 16; ++r) {
            if (!leaving) {
                for (int c = 4; c <= 22; ++c)
                    b[r][c] = old[r][c + 1];
                for (int c = 25; c <= 43; ++c)
                    b[r][c] = old[r][c - 1];
                b[r][23] = d.dot(r, p);
                b[r][24] = d.dot(r, v.K - 1 - p);
            } else {
                for (int c = 0; c <= 22; ++c)
                    b[r][c] = old[r][c + 1];
                for (int c = 25; c <= 47; ++c)
                    b[r][c] = old[r][c - 1];
                b[r][23] = 0;
                b[r][24] = 0;
            }
        }
        break;
    case 6: // diagonal down and left (leaving: up and right)
        shiftAll(b, old, leaving ? 1 : -1, leaving ? -1 : 1);
        if (!leaving) {
            std::memset(b[0], 0, BufferColumns);
            feedRow(b, d, 0, v.F - p, W - 1 - p, v.K);
        }
        break;
    case 7: // diagonal up and left (leaving: down and right)
        shiftAll(b, old, leaving ? -1 : 1, leaving ? -1 : 1);
        if (!leaving) {
            std::memset(b[15], 0, BufferColumns);
            feedRow(b, d, 15, v.F - p, p, v.K);
        }
        break;
    case 8: // diagonal down and right (leaving: up and left)
        shiftAll(b, old, leaving ? 1 : -1, leaving ? 1 : -1);
        if (!leaving) {
            std::memset(b[0], 0, BufferColumns);
            feedRow(b, d, 0, p, W - 1 - p, v.K);
        }
        break;
    case 9: // diagonal up and right (leaving: down and left)
        shiftAll(b, old, leaving ? -1 : 1, leaving ? 1 : -1);
        if (!leaving) {
            std::memset(b[15], 0, BufferColumns);
            feedRow(b, d, 15, p, p, v.K);
        }
        break;
    case 11:
    case 12: { // move down (11) or up (12) inside the column window x..y
        const int x = qMax(d.LedPreview.x, 0);
        const int y = qMin(d.LedPreview.y, BufferColumns - 1);
        for (int c = x; c <= y; ++c) {
            if (caseNumber == 11) {
                for (int R = 1; R < BufferRows; ++R)
                    b[R][c] = old[R - 1][c];
                if (!leaving)
                    b[0][c] = d.dot(W - 1 - p, c);
            } else {
                for (int R = 0; R <= 14; ++R)
                    b[R][c] = old[R + 1][c];
                if (!leaving)
                    b[15][c] = d.dot(p, c);
            }
        }
        break;
    }
    case 13: // strips: one column of every 8-column strip, rightmost first
        if (leaving) {
            std::memset(b, 0, sizeof(Buffer));
        } else {
            for (int s = 0; s < v.strips; ++s) {
                const int c = 8 * s + 7 - p;
                if (c < 0 || c >= BufferColumns)
                    continue;
                for (int r = 0; r < 16; ++r)
                    b[r][c] = d.dot(r, c);
            }
        }
        break;
    case 14: { // wipe from the right
        const int c = leaving ? p - (v.E + 1) : v.E - p;
        if (c >= 0 && c < BufferColumns)
            for (int r = 0; r < 16; ++r)
                b[r][c] = leaving ? 0 : d.dot(r, c);
        break;
    }
    default:
        break;
    }
}

} // namespace

void StepPreviewEffect(PreviewData& data, int p, bool leaving, int caseNumber)
{
    step(data, ClockVariant, p, leaving, caseNumber);
}

void StepTemperatureEffect(PreviewData& data, int p, bool leaving, int caseNumber)
{
    step(data, TemperatureVariant, p, leaving, caseNumber);
}
