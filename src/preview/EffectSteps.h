#pragma once
#include "preview/PreviewData.h"

// One step of an entry or exit effect on PreviewBuffer: the picture moves by one or two dots
// and, while entering, one more row or column of PreviewDots is fed in. Every move reads the
// picture as it was before the step; cells whose source lies outside the buffer turn dark.
// Cases 0-9 and 11-14; any other case leaves the buffer as it is.

// Content 40 dots wide (clock, texts, dates).
void StepPreviewEffect(PreviewData& data, int p, bool leaving, int caseNumber);
// Content 32 dots wide (temperature).
void StepTemperatureEffect(PreviewData& data, int p, bool leaving, int caseNumber);
