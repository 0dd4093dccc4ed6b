#pragma once
#include <QString>
#include <QtGlobal>

// Process-wide values that the main window sets at creation and first showing and that other
// parts of the program read later (the send, pairing, the opening-hours editor, the catalogue).
// The start-up code builds one for the process and hands it in; tests build their own.
struct ProcessState {
    // Serial port number, [system] commport; port discovery and the Port dialog change it.
    int CommPortNumber = 1;
    // Pairing state, [system] check: 3 never paired, 1 paired, 0 none. 0 makes the send
    // buttons refuse and the first showing open the pairing dialog.
    int SystemCheck = 3;
    // [system] style: 1 when a VR-family cross is paired.
    int SystemStyle = 0;
    // A VR-family cross was paired during this run.
    bool VrPairedThisRun = false;
    // Number of paired crosses (files "Regedit/*.ini") found by the first showing.
    int RegisteredCrossCount = 0;
    // 1 while the only paired cross is the placeholder "88888-8888"; the send then stops
    // after its history record.
    quint8 PlaceholderOnly = 0;
    // 1 until the opening-hours editor has shown its non-stop warning.
    quint8 NonStopWarning = 1;
    // The program title ([system] Caption), caption of the program's message boxes.
    QString ApplicationTitle = QStringLiteral(" ");
};
