#pragma once
#include "core/ProgramData.h"
#include "core/Settings.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>

class IniFile;
class ProgramLists;

// The picker's texts that the language file gives it directly: its caption and list headings,
// under the picker's form name as the translation template writes them. An empty text keeps the
// built-in one.
struct AnimationPickerLanguageTexts {
    QString caption; // [Translations] "frmAnimationFlash.Caption"
    QString classicHeading; // "frmAnimationFlash.Panel1.Caption"
    QString specificHeading; // "frmAnimationFlash.Panel2.Caption"

    // A missing file or key gives empty texts.
    static AnimationPickerLanguageTexts read(const IniFile& languageFile);
};

// The attributes each offered animation gets as a list row, by content code (1..100; entry 0
// holds nothing). Kept for the whole run: the picker resets only speed, pause, name and Static.
struct AnimationPickerData {
    static constexpr int Capacity = 100;
    qint32 total = 0;
    std::array<ProgramItem, Capacity + 1> entries {};
};

// The animation picker without its window: which animations the active list holds and how each
// plays, the tick limits, the random-play question once, and OK replacing the list's animation
// rows. The home screen's GuidedStart (in the program data) makes it tick animation 144; the
// picker clears the flag when that animation is left unticked.
class AnimationPicker
{
public:
    AnimationPicker(
        ProgramData& data, ProgramLists& lists, const Settings& settings, AnimationPickerData& animationData);

    // --- injectable user interaction (headless tests answer without blocking) ---
    std::function<bool(const QString& text, const QString& caption)> askYesNo; // unset: No
    std::function<void(const QString& text)> showMessage; // unset: nothing
    // Texts the window takes from the main window and the language file.
    QString limitMessageTemplate; // "... 15 ..." as for the normal list
    QString randomCaption;
    QString randomText;

    // Fills the lists from the active list, selects the first entry, resets the random answer
    // for an empty pick and ticks animation 144 after a guided start (at each showing).
    void open();

    int count() const { return m_offered; }
    QString name(int index) const;
    int animationNumber(int index) const;
    // The animation may be played in random order by the targets (RandomAnimations).
    bool CheckAnimationIsRandom(int index) const;
    QVector<int> classicEntries() const { return m_classic; } // ListView1, random-capable
    QVector<int> specificEntries() const { return m_specific; } // ListView2, all others
    bool isChecked(int index) const;
    int GetCheckedCount() const;
    int limit() const;
    bool limitReached() const { return GetCheckedCount() >= limit(); }
    QString limitMessage() const;

    // A tick changed by the user (lv1ItemChecked). Returns the tick the entry ends with.
    bool setChecked(int index, bool checked);

    // --- the selected entry ---
    int selected() const { return m_selected; }
    void SelectList(int index);
    const ProgramItem& entry(int index) const;
    bool isStatic() const;
    int speedPosition() const;
    int stopPosition() const;
    void setStatic(bool yes); // rg1
    void setSpeedPosition(int position); // trckbrSpeed
    void setStopPosition(int position); // trckbrstop
    // The GIF preview of the selected entry and its speed in per cent of normal.
    QString previewPath() const;
    static int GetGifSpeed(int pvSpeed);

    // Replaces the animation rows of the active list by the ticked animations.
    void ok();

private:
    // The picker works on the special list when it is active, else on the normal list.
    ProgramList activeList() const
    {
        return m_data.activeList() == ProgramList::Special ? ProgramList::Special : ProgramList::Normal;
    }
    ProgramItem& entryRef(int index);

    ProgramData& m_data;
    ProgramLists& m_lists;
    const Settings& m_settings;
    AnimationPickerData& m_anim;
    int m_offered = 0;
    QVector<bool> m_checked;
    QVector<int> m_classic, m_specific;
    int m_selected = -1;
    bool m_initComplete = false;
};
