#include "ui/widgets/SendRoadWindows.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/Settings.h"
#include "history/SendHistory.h"
#include "link/CommStatus.h"
#include "link/send/TargetChoice.h"
#include "link/widgets/TFRegeditShow.h"
#include "preview/CrossPreviewEngine.h"
#include "schedule/ScheduleState.h"
#include "schedule/SendDatabase.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TnewTime.h"
#include "schedule/widgets/TtimeForm.h"

#include <QDateTime>
#include <QMessageBox>

SendRoadWindows::SendRoadWindows(Parts parts)
    : m(std::move(parts))
{
}

QString SendRoadWindows::messageText(const QString& key)
{
    return m.texts.text(key);
}

void SendRoadWindows::message(const QString& key)
{
    QMessageBox::information(m.owner, m.texts.text(QStringLiteral("SystemMSG")), m.texts.text(key));
}

bool SendRoadWindows::ask(const QString& key)
{
    const QString title = m.texts.text(QStringLiteral("SystemMSG"));
    if (question)
        return question(title, m.texts.text(key));
    return QMessageBox::question(m.owner, title, m.texts.text(key), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool SendRoadWindows::askRandomPlay()
{
    // The question's texts live in the language file, outside the message texts.
    const RandomPlayQuestion q = randomPlayQuestion(m.settings.languageFile());
    if (question)
        return question(q.caption, q.text);
    QMessageBox box(QMessageBox::Question, q.caption, q.text, QMessageBox::Yes | QMessageBox::No, m.owner);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Yes;
}

void SendRoadWindows::stopPreviewTimers()
{
    m.preview.tmrShowText().stop();
    m.preview.tmrtimeDraw().stop();
}

void SendRoadWindows::showTargetChooser()
{
    m.chooser()->exec();
}

void SendRoadWindows::showBrightnessDialog()
{
    m.brightness()->exec();
}

void SendRoadWindows::showScheduleDialog(int list)
{
    if (list == 1)
        m.periods()->exec();
    else
        m.hours()->exec();
}

void SendRoadWindows::saveActiveList()
{
    const int list = m.data.ActiveProgram;
    const ProgramItems* items = m.data.items(list);
    const int family = items ? (*items)[0].MK_QXID : -1;
    m.tables.SaveNewDATA(ProgramDataFolder(list, family));
}

void SendRoadWindows::logHistory(int sendKind)
{
    SendLogEntry entry;
    entry.sendKind = sendKind;
    entry.activeProgram = m.data.ActiveProgram;
    switch (sendKind) {
    case FullSend:
        entry.name
            = m.texts.text(m.data.ActiveProgram == 1 ? QStringLiteral("ProgramCName") : QStringLiteral("ProgramName"));
        break;
    case ClockOnly:
        entry.name = m.clockEntryCaption ? m.clockEntryCaption() : QString();
        break;
    case BrightnessOnly:
        entry.name = m.brightness()->windowTitle();
        break;
    default:
        entry.name = m.hours()->windowTitle();
        break;
    }
    entry.bright = m.pending.Bright;
    entry.brightAuto = m.pending.BrightAuto;
    entry.weeklySchedule = m.pending.NormalPeriodTime1;
    entry.specialPeriods = m.pending.SpecilPeriod;
    for (int i = 0; i < qBound(0, m.job.Count, MaxSendTargets); ++i)
        entry.targets << m.job.Number[i];
    entry.master = m.choice.isyesorno != 0;
    entry.now = QDateTime::currentDateTime();
    logSend(m.history, entry, [this](const QString& path) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QString name = path.mid(slash + 1);
        name.chop(3); // ".db"
        m.tables.SaveHistoryofProgramData(path.left(slash + 1), name);
    });
}

void SendRoadWindows::showStatus(const QString& text, bool okEnabled)
{
    m.status.setText(text, CommStatus::Green);
    m.status.setOkEnabled(okEnabled);
    QWidget* statusWindow = m.statusWindow ? m.statusWindow() : nullptr;
    if (statusWindow && !statusWindow->isVisible())
        statusWindow->show();
}

void SendRoadWindows::endStatus()
{
    m.status.operationEnded();
}

void SendRoadWindows::reloadFirstRow(int list)
{
    // The first row, not the one selected before the send, is loaded into the editor.
    m.lists.selectVisibleRow(list, 0);
    if (m.clickFirstRow)
        m.clickFirstRow(list);
}

bool SendRoadWindows::listHasRows(int list)
{
    return (list == 0 || list == 1) && !m.lists.rows(list).visible.isEmpty();
}

void SendRoadWindows::discoverPortFor(const QString& serial)
{
    if (m.discover)
        m.discover(serial);
}
