#pragma once
#include <QtGlobal>

// The code tables between the item editor's controls and the item's codes, shared by the
// editor, the animation picker and the preview run.

// Entry-effect list index -> effect code: index 16 gives 18, any other i gives i + 1, so the
// list's 17th and 18th entries both store code 18 (code 17 is never produced).
quint8 EffectIndexToCode(int index);
// Effect code -> 1-based entry of the effect list: 18 -> 17, any other code unchanged.
quint8 EffectCodeToEntry(quint8 code);

// Track position (1..5) of a code: style 0 the speed row (7,5,3,2,1), style 1 the pause row
// (1,3,5,7,9). A code outside its row gives 0: the track stays where it is.
int Speedchange(int style, int code);
// Code stored for a track position; positions are clamped to 1..5 as the track does.
quint8 speedCodeOfPosition(int position);
quint8 pauseCodeOfPosition(int position);

// The three size buttons of date, time and temperature: 0 small, 1 medium, 2 large.
struct SizeButtonCodes {
    quint8 nibble; // high nibble of showlab
    quint8 code; // showlab_1
    qint32 fontSize;
};
SizeButtonCodes sizeButtonCodes(int button);
// The size button a showlab_1 code highlights: 0, 1, 2, or -1 for none.
int sizeButtonOfCode(int sizeCode);

// The text size list of a Windows-font text: index 0..3 -> font size and size code.
struct TextSizeCodes {
    qint32 fontSize;
    quint8 code;
};
TextSizeCodes textSizeCodes(int index);
// The text size index of a size code; -1 for a code the list does not offer.
int textSizeIndexOfCode(int sizeCode);
