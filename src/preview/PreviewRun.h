#pragma once
#include "core/ProgramList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class CrossPreviewEngine;
class PreviewTimer;
class ProgramLists;

// Animation speed in percent for a speed code (1 -> 305 ... 7 -> 70); 100 for other codes.
int GifSpeedPercent(int speedCode);

// Rounding of the text renderer: mode 0 to nearest (ties to even), 1 down, 2 up, 3 toward
// zero. The floating-point environment is left as it was, also when the value has no whole
// number (NaN, infinite or out of range: 0 is returned).
qint64 RoundWithMode(int mode, long double value);

// How long a row stays in a preview run: its pause code x 2000 ms (1 -> 2 s ... 9 -> 18 s).
int previewDwellLimitMs(int pauseCode);

// The preview run: a whole list plays on the simulated cross row after row until its run
// button is pressed again. It moves on through the list's row click (which loads the row and
// starts its preview); the window hides and shows the controls it names.
class PreviewRun : public QObject
{
    Q_OBJECT
public:
    // tmrPreView is the 1000 ms dwell clock; messageText gives the run buttons' captions.
    PreviewRun(ProgramLists& lists, CrossPreviewEngine& engine, std::unique_ptr<PreviewTimer> tmrPreView,
        std::function<QString(const QString& key)> messageText, QObject* parent = nullptr);
    ~PreviewRun() override;

    // Runs the preview of the normal or the special list (their run buttons).
    void runNormalList();
    void runSpecialList();
    // Ends the run that is on, as its run button does; nothing when none is on.
    void stop();
    void ProView();
    void playNextRow();

    qint32 PreviewRunCount = 0;
    qint32 PreviewDwellMs = 0;
    bool running() const { return PreviewRunCount != 0; }
    // The list of the run on (or last on); None before any run.
    ProgramList runList() const { return m_list; }
    // Component names of the controls the run hides (menu entries included).
    QStringList hiddenControls() const { return m_hidden; }
    // Caption of a run button: "StopPreview" while its run is on, else "StartPreview".
    QString caption(ProgramList list) const;
    bool areasTransparent() const { return m_transparent; }
    PreviewTimer& tmrPreView() { return *m_timer; }

    // The controls a run of the list hides.
    static QStringList controlsHiddenBy(ProgramList list);

signals:
    void stateChanged(); // started or stopped: controls, captions, transparency

private:
    void runButton(ProgramList list);
    void click(ProgramList list, int row);

    ProgramLists& m_lists;
    CrossPreviewEngine& m_engine;
    std::unique_ptr<PreviewTimer> m_timer;
    std::function<QString(const QString&)> m_messageText;
    QStringList m_hidden;
    ProgramList m_list = ProgramList::None;
    bool m_transparent = false;
};
