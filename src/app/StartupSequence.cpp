#include "app/StartupSequence.h"

#include "app/ProcessObjects.h"
#include "core/IniFile.h"
#include "ui/MainWindowSettings.h"
#include "ui/PairedCrossCheck.h"

StartupSequence::StartupSequence(ProcessObjects& objects, QString fontFolder)
    : m(objects)
    , m_fontFolder(fontFolder.isEmpty() ? userFontFolder() : std::move(fontFolder))
{
}

void StartupSequence::readSettings()
{
    ProgramData& data = m.data;
    ProcessState& state = m.state;
    data.TargetModelClass = -1;
    state.VrPairedThisRun = false;
    data.TheDateAndTime.Ctimeflag = 1;

    IniFile ini = m.settings.file();
    const FirstShowSettings shown = readFirstShowSettings(ini);
    data.AniTotal = shown.AniTotal;
    data.SpeAniTotal = shown.SpeAniTotal;
    data.EffectNames = shown.effectNames;
    state.ApplicationTitle = shown.caption;
    // Empties the add form's animation names and offers the start-up animations.
    m.catalogue.loadStartupCatalogue(ini);
    // The file was read just now: the settings' copy of the language follows it.
    m.settings.reloadLanguage();

    CreationSettings read;
    struct Store { // the values read reach the process state even when a write then fails
        CreationSettings& read;
        ProcessObjects& m;
        ~Store()
        {
            m.port.setPortNumber(read.CommPortNumber);
            m.state.SystemCheck = read.SystemCheck;
            m.state.SystemStyle = read.SystemStyle;
        }
    } store { read, m };
    applyCreationSettings(ini, m.folder, m_fontFolder, &read);
}

StartupSequence::Outcome StartupSequence::firstShowing()
{
    // The language of the settings comes into force: the windows follow it as they hear it.
    m.language.start();

    ProgramData& data = m.data;
    ProcessState& state = m.state;
    for (auto& row : data.TheDateAndTime.rows)
        row.rebuildAnswer();
    data.ListCheckWarning = 1;
    data.PictureCounter = -1;
    writeOneDotBitmap(m.folder); // a failure leaves the tables without their dot picture; ignored

    state.PlaceholderOnly = 0;
    data.TargetHasVR = 0;
    data.TargetIsClass01 = 0;

    Outcome outcome;
    const bool nothingPaired = state.SystemCheck == 0;
    if (!nothingPaired) {
        const PairedCrossCheckResult r = checkPairedCrosses(m.registry);
        state.RegisteredCrossCount = r.RegisteredCrossCount;
        state.PlaceholderOnly = r.PlaceholderOnly;
        if (r.corrupted) {
            outcome.registrationCorrupted = true;
            state.SystemCheck = 0;
        }
    }
    outcome.pairingNeeded = nothingPaired;

    // The opening-hours editor loads while hidden, so that TimeSect reflects the settings file.
    m.schedule.hours.load();
    m.preview.ClearCrossPreview();
    return outcome;
}
