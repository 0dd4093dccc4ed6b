#pragma once
#include "core/ProgramList.h"

#include <QString>

class CrossRegistry;
class FileWriteError;
class ProgramLists;
struct ProgramData;
struct TargetChoice;

// What the home screen asks of the windows: the chooser, the lists and their questions.
class HomeScreenUi
{
public:
    virtual ~HomeScreenUi() = default;
    virtual void showTargetChooser() = 0; // modal; sets the target flags on OK
    virtual void rebuildCatalogue() = 0; // GetAnimationList for the current targets
    virtual void setTwoLineTextEnabled(bool enabled) = 0; // btn6
    virtual void setListsEnabled(bool enabled) = 0; // setEnableALL
    virtual void setActiveListEnabled(bool normal) = 0; // setEnableof
    virtual bool listEmpty(ProgramList list) = 0;
    virtual int firstRowModelClass(ProgramList list) = 0; // MK_QXID of row 0
    virtual bool askSave() = 0; // "AskSavetext", Yes the default
    virtual void saveList(ProgramList list, const QString& folder) = 0; // SaveNewDATA; throws FileWriteError
    virtual void writeRefused(const FileWriteError& error) = 0; // a box with the reason, in the language in force
    virtual void clearList(ProgramList list, bool ask) = 0; // DelFive / DelSix
    virtual void openList(ProgramList list, const QString& folder) = 0; // OpenNewDATA
    virtual bool askNormalList() = 0; // TfrmAskOpen: OK means normal
    virtual void startAdding(int kindButton) = 0; // enable btn1..btn5 and lbl4, press one
    virtual void openHelp() = 0; // the FAQ entry
};

// The home screen's four buttons without the window: START, Open and Guide settle the targets,
// offer to save the list being replaced into its family's data folder, clear it and start
// adding or open a saved list; the fourth opens the help document.
class HomeScreenModel
{
public:
    struct Services {
        ProgramData& data;
        ProgramLists& lists; // they keep the active list
        TargetChoice& choice; // the chooser's flags and the standing choice of crosses
        CrossRegistry& registry;
        HomeScreenUi& ui;
    };
    explicit HomeScreenModel(Services services);

    void startNormalList(); // START: the normal list
    void startSpecialList(); // Open: the special list
    void openSavedList(); // Guide: a saved list of the chosen kind
    void openHelp(); // help

    void SelectRegisteredCross();
    // How the home screen switches to a list: a new list (the one there is offered for saving
    // and cleared) or a saved one opened in its place.
    enum class ListSwitch { StartNew, OpenSaved };
    // False when the switch stopped because the list being replaced could not be saved.
    bool SwitchProgramData(ListSwitch how, ProgramList list, int family);

    int registeredCrossCount() const { return m_count; }

    // The kind buttons pressed at the end of START/Open and of Guide.
    static constexpr int TextButton = 5;
    static constexpr int AnimationButton = 1;

private:
    // False when the list could not be saved (the user was told why): it stays as it was.
    bool saveAndClear(ProgramList list, int family);
    Services m;
    int m_count = 0;
};
