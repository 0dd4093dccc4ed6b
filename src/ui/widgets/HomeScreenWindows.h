#pragma once
#include "ui/HomeScreenModel.h"

#include <functional>

class AnimationCatalogue;
class MessageTexts;
class ProgramLists;
class ProgramTables;
class TFRegeditShow;
class TfrmAskOpen;
class Ttpform;
struct ProgramData;

// The home screen's questions, chooser and list switches as the main window shows them.
class HomeScreenWindows : public HomeScreenUi
{
public:
    struct Parts {
        Ttpform& tpform;
        ProgramData& data;
        ProgramLists& lists;
        ProgramTables& tables;
        AnimationCatalogue& catalogue;
        const MessageTexts& texts;
        std::function<TFRegeditShow*()> chooser; // made when first shown
        std::function<TfrmAskOpen*()> askOpen; // made when first asked
    };
    explicit HomeScreenWindows(Parts parts);

    void showTargetChooser() override;
    void rebuildCatalogue() override;
    void setTwoLineTextEnabled(bool enabled) override;
    void setListsEnabled(bool enabled) override;
    void setActiveListEnabled(bool normal) override;
    bool listEmpty(ProgramList list) override;
    int firstRowModelClass(ProgramList list) override;
    bool askSave() override;
    void saveList(ProgramList list, const QString& folder) override;
    void writeRefused(const FileWriteError& error) override;
    void clearList(ProgramList list, bool ask) override;
    void openList(ProgramList list, const QString& folder) override;
    bool askNormalList() override;
    void startAdding(int kindButton) override;
    void openHelp() override;

    // Tests answer the save question instead of a person.
    std::function<bool()> saveQuestion;

private:
    Parts m;
};
