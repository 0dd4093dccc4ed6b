#pragma once
#include <QString>

#include <array>

// The display models of the crosses in their fixed order: text bitmaps are rendered, stored
// and sent in this order, one file per model.
struct DisplayModel {
    const char* code; // "ZN0" .. "VR0"
    int height; // dots: 16, or 24 for QX1 to QX4
    int block; // columns of one block: 48 or 72
};

constexpr int DisplayModelCount = 10;
inline constexpr std::array<DisplayModel, DisplayModelCount> DisplayModels { {
    { "ZN0", 16, 48 },
    { "ZN1", 16, 48 },
    { "MK0", 16, 48 },
    { "MK1", 16, 48 },
    { "QX1", 24, 72 },
    { "QX2", 24, 72 },
    { "QX3", 24, 72 },
    { "QX4", 24, 72 },
    { "WJ0", 16, 48 },
    { "VR0", 16, 48 },
} };

// The model of that code, or nullptr for a code that is not one of the ten.
const DisplayModel* findDisplayModel(const QString& code);

// Whether the code names one of the 24-dot models (contains "QX").
bool isQxModel(const QString& code);

// The `ModelTextBitmap` file of an item for a model: dirtext without its last 4 characters
// (the extension), "_", the model code and ".bmp". An empty dirtext gives "_ZN0.bmp" etc.
QString modelTextBitmapName(const QString& dirtext, const QString& modelCode);
