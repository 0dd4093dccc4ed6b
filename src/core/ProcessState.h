#pragma once
#include <QString>
#include <QtGlobal>

// Process-wide values that the start-up sequence reads from the settings and the registry of
// paired crosses, and that other parts of the program read later (the send, pairing, the
// catalogue). The start-up code builds one for the process and hands it in; tests build their own.
struct ProcessState {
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
    // The program title ([system] Caption), caption of the program's message boxes.
    QString ApplicationTitle = QStringLiteral(" ");

    // A send is refused while no cross is paired.
    bool sendAllowed() const { return SystemCheck != 0; }
    // Only the placeholder cross is paired: a send records itself and sends nothing.
    bool placeholderOnly() const { return PlaceholderOnly != 0; }
};
