#pragma once
#include <QIcon>

// The pictures of the main menu's image list, drawn in code: 1 the serial port (the Port
// dialog's entry), 2 an open door with an arrow (Exit). Any other index gives no picture.
QIcon menuPicture(int index);
