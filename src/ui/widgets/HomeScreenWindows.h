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
        MessageTexts& texts;
        std::function<TFRegeditShow*()> chooser; // made when first shown
        std::function<TfrmAskOpen*()> askOpen; // made when first asked
    };
    explicit HomeScreenWindows(Parts parts);

    void showTargetChooser() override;
    void rebuildCatalogue() override;
    void setTwoLineTextEnabled(bool enabled) override;
    void setListsEnabled(bool enabled) override;
    void setActiveListEnabled(bool normal) override;
    bool listEmpty(int list) override;
    int firstRowModelClass(int list) override;
    bool askSave() override;
    void saveList(int list, const QString& folder) override;
    void clearList(int list, bool ask) override;
    void openList(int list, const QString& folder) override;
    bool askNormalList() override;
    void startAdding(int kindButton) override;
    void openHelp() override;

    // Tests answer the save question instead of a person.
    std::function<bool()> saveQuestion;

private:
    Parts m;
};
