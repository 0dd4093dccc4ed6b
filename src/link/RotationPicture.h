#pragma once
#include <QImage>

// The pictures of the rotation choices of the Port dialog: the simulated cross (48 x 48 dots
// without its four 16 x 16 corners) showing an arrow and a bar, turned as the cross turns its
// picture for that rotation, so that the user sees what a rotation does before sending it.
// Rotation index 0 keeps the picture, 1 turns it a quarter clockwise, 2 a quarter
// counter-clockwise (the cross's code 3).

// The quarter turns clockwise of a rotation index (0, 1 or 3).
int RotationQuarterTurns(int rotationIndex);
// The picture, `size` pixels square.
QImage RotationPicture(int rotationIndex, int size);
