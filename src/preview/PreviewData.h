#pragma once
#include "core/ProgramData.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// The working data of the simulated cross that the effect steps, the clock, temperature and
// picture previews, the scrolling timer and the text renderer share.

// Rows of dots, each row as long as its renderer made it; non-zero is lit.
using TMyArray = std::vector<std::vector<quint8>>;

// Parameters of the running preview; only style, x and y steer it, the rest is carried.
struct LedStruct {
    qint32 style = 0; // effect case the timers step with; -1 in the fade mode
    QString content;
    qint32 fontsize = 0;
    QString Fontname;
    bool iscross = false;
    bool isstatic = false;
    qint32 speed = 0;
    qint32 timestay = 0;
    quint8 ismid = 0;
    quint8 isconstfont = 0;
    TLedProgram isprogram = TLedProgram::mbAnimination;
    qint32 x = 0; // first column of the moving window of cases 11 and 12
    qint32 y = 0; // last column of that window
};

constexpr int BufferRows = 48;
constexpr int BufferColumns = 64;

struct PreviewData {
    // Rows 0-15 are the band; the rest is room where content waits before it slides in.
    quint8 PreviewBuffer[BufferRows][BufferColumns] = {};
    TMyArray PreviewDots;
    qint32 PreviewDotsWidth = 0;
    qint32 PreviewStep = 0;
    qint32 PreviewContentWidth = 0;
    LedStruct LedPreview;

    // Byte k of row r of PreviewDots; anything outside the rows gives 0 (dark).
    quint8 dot(int r, int k) const
    {
        if (r < 0 || r >= int(PreviewDots.size()))
            return 0;
        const auto& row = PreviewDots[size_t(r)];
        return (k < 0 || k >= int(row.size())) ? 0 : row[size_t(k)];
    }

    // PreviewDots := rows x columns of dark dots.
    void resetDots(int rows, int columns)
    {
        PreviewDots.assign(size_t(qMax(rows, 0)), std::vector<quint8>(size_t(qMax(columns, 0)), 0));
    }
};
