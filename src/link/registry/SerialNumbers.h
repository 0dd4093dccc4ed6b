#pragma once
#include <QString>
#include <QtGlobal>

// The rules that turn a cross's serial number (two letters, three characters, "-", four
// characters) into its model family and model class. All are pure text functions.

// The placeholder cross that needs no device.
inline constexpr const char* PlaceholderSerial = "88888-8888";

// Test codes stand for a family: the first of EY, VY, UY, ZY, QY that occurs anywhere in the
// text is replaced at every occurrence by ZN, VR, ZN, ZN or QX; the others are not looked at.
QString NormalizeTestSerial(const QString& text);

// The serial with its series letters replaced by the family code (VR, MK, QX, ZN): the first
// two characters are looked up in the series strings; on the first hit every occurrence of them
// becomes the family code. A serial already beginning with a family code passes unchanged,
// except WJ, which is a VR series.
QString SerialFamilyCode(const QString& text);

// The model class of a cross: 0, 1 or 2 for the known families (the placeholder is 2), 3 for
// any other. Looked up by the first three characters after SerialFamilyCode.
quint8 CrossModelClass(const QString& serialNumber);

// The model code that names the text bitmap a cross is sent: the first three characters of the
// serial after NormalizeTestSerial and SerialFamilyCode (e.g. "ZN0", "QX2", "VR1").
QString CrossModelCode(const QString& serialNumber);

// A serial number that may name a file of the cross registry: ten characters, none of them a
// path separator or a control character, not beginning with a dot.
bool isStorableSerial(const QString& serialNumber);
