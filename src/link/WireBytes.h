#pragma once
#include <QByteArray>
#include <QString>

// Bytes for the serial line are held as text, one character per byte: the low byte of each
// character is the byte that goes on the wire (a character above FF keeps its low byte only).
QByteArray lowBytes(const QString& text);
