#pragma once
#include <QString>

class ProcessObjects;

// The start of the program without its windows: the settings read into the process state
// before any window is made, then at the main window's first showing the paired crosses
// checked and the editors made ready. The start-up code runs it and shows what it asks for.
class StartupSequence
{
public:
    // What the first showing leaves the windows to show.
    struct Outcome {
        bool registrationCorrupted = false; // no paired cross is left: the message is shown
        bool pairingNeeded = false; // nothing is paired: the pairing window opens
    };

    // The program font goes into `fontFolder` (empty: the user's font folder).
    explicit StartupSequence(ProcessObjects& objects, QString fontFolder = QString());

    // Before the windows: the port, pairing and font keys (the program font installed once),
    // the catalogue, limits, caption and effect names. Throws IniWriteError when the settings
    // file refuses its marks; what was read stays.
    void readSettings();

    // At the first showing: the language of the settings comes into force (the windows follow
    // it), the paired crosses are checked (the placeholder dropped beside a real cross), the
    // one-dot picture written, the opening-hours editor loaded and the simulated cross cleared.
    Outcome firstShowing();

private:
    ProcessObjects& m;
    QString m_fontFolder;
};
