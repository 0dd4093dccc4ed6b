/*
 * Finds display models by exact, case-sensitive code and builds bitmap file names.
 */
#include "core/DisplayModels.h"

const DisplayModel* findDisplayModel(const QString& code)
{
    for (const DisplayModel& m : DisplayModels) {
        if (code == QLatin1String(m.code))
            return &m;
    }
    return nullptr;
}

bool isQxModel(const QString& code)
{
    return code.contains(QLatin1String("QX"));
}

QString modelTextBitmapName(const QString& dirtext, const QString& modelCode)
{
    // Without qMax a short name would give left() a negative length, which returns the whole text.
    return dirtext.left(qMax(0, int(dirtext.size()) - 4)) + QLatin1Char('_') + modelCode + QLatin1String(".bmp");
}
