#pragma once
#include <QByteArray>
#include <QString>

// What a copy-data command from another program asks the history window to do.
enum class CopyDataAction {
    None, // not a command, or a bad number after "CurrenShow"
    RestoreBoth, // "ProgramShow": show the history window, restore both newest lists
    RestoreNormal, // "CurrenShow0": show it, clear the special list, restore the normal one
    RestoreSpecial, // "CurrenShow1": show it, clear the normal list, restore the special one
    ShowOnly, // "CurrenShow<n>" with another n (not -1): show it, nothing more
    ShowAndRaise, // text holding "HistoryShow": show it and bring it to the front
};

// The data of a copy-data message as 16-bit characters (little-endian), up to the first zero
// character or the end of the data; an odd last byte is not a character and is dropped.
QString decodeCopyDataText(const QByteArray& data);

// The action for a received text.
CopyDataAction decideCopyDataAction(const QString& text);
