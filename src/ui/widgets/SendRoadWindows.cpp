/*
 * Carries out what the send workflow asks of its user interface, with windows for the user and
 * models for the answers. The choose methods share one path: a dialog runs until it is closed,
 * then the model behind it turns the caller's request into a complete one or into nothing. Windows
 * come from functions called at the moment of use, so none is built by the constructor; the
 * models, lists and status are references and must outlive this object.
 */
#include "ui/widgets/SendRoadWindows.h"

#include "core/IniFile.h"
#include "core/LanguageFiles.h"
#include "core/MessageTexts.h"
#include "core/ProgramData.h"
#include "core/ProgramLists.h"
#include "core/ProgramTables.h"
#include "core/Settings.h"
#include "link/CommStatus.h"
#include "link/send/TargetChoice.h"
#include "link/widgets/TFRegeditShow.h"
#include "preview/CrossPreviewEngine.h"
#include "schedule/Schedule.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TnewTime.h"
#include "schedule/widgets/TtimeForm.h"
#include "ui/widgets/TableFileDialogBoxes.h"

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
    QMessageBox::information(m.owner(), m.texts.text(QStringLiteral("SystemMSG")), m.texts.text(key));
}

bool SendRoadWindows::ask(const QString& key)
{
    const QString title = m.texts.text(QStringLiteral("SystemMSG"));
    return QMessageBox::question(
               m.owner(), title, m.texts.text(key), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool SendRoadWindows::askRandomPlay()
{
    // The question's texts live in the language file, outside the message texts.
    const RandomPlayQuestion q = randomPlayQuestion(m.settings.profile(m.settings.languageFile()));
    QMessageBox box(QMessageBox::Question, q.caption, q.text, QMessageBox::Yes | QMessageBox::No, m.owner());
    box.setDefaultButton(QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Any result but Yes counts as a refusal, and No is the default button, so pressing Enter does
    // not agree to random play.
    return box.exec() == QMessageBox::Yes;
}

void SendRoadWindows::stopPreviewTimers()
{
    m.preview.tmrShowText().stop();
    m.preview.tmrtimeDraw().stop();
}

// The result of exec() is dropped: whether the send goes on is read from the model, whose
// complete() may give an empty optional.
std::optional<SendRequest> SendRoadWindows::chooseTargets(const SendRequest& request)
{
    m.chooser()->exec();
    return m.chooserModel.complete(request);
}

std::optional<SendRequest> SendRoadWindows::chooseBrightness(const SendRequest& request)
{
    m.brightness()->exec();
    return m.schedule.brightnessDialog.complete(request);
}

std::optional<SendRequest> SendRoadWindows::chooseSchedule(const SendRequest& request)
{
    // Only the special list is scheduled by periods; each branch must read the model of the window
    // it has just run.
    if (request.list == ProgramList::Special) {
        m.periods()->exec();
        return m.schedule.periods.complete(request);
    }
    m.hours()->exec();
    return m.schedule.hours.complete(request);
}

// Kinds other than brightness and opening hours open nothing. show() returns at once, unlike the
// exec() of the choose methods.
void SendRoadWindows::openMenuSendDialog(SendKind kind)
{
    QWidget* dialog = nullptr;
    if (kind == SendKind::Brightness)
        dialog = m.brightness();
    else if (kind == SendKind::OpeningHours)
        dialog = m.hours();
    if (!dialog)
        return;
    dialog->show();
    dialog->raise();
}

void SendRoadWindows::saveActiveList()
{
    const ProgramData& data = m.lists.data();
    const ProgramItems* items = data.items(data.activeList());
    // Without items for the active list the folder is asked for with family -1.
    const int family = items ? (*items)[0].MK_QXID : -1;
    TableFileDialogBoxes dialogs(m.owner());
    m.tables.SaveNewDATA(ProgramDataFolder(data.activeList(), family), dialogs);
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

void SendRoadWindows::reloadFirstRow(ProgramList list)
{
    // The first row, not the one selected before the send, is loaded into the editor.
    m.lists.selectVisibleRow(list, 0);
    // Loads whichever row is selected, so the selection above has to come first.
    m.lists.openSelectedRow(list);
}

bool SendRoadWindows::listHasRows(ProgramList list)
{
    return isProgramList(list) && !m.lists.rows(list).visible.isEmpty();
}

void SendRoadWindows::discoverPortFor(const QString& serial)
{
    if (m.discover)
        m.discover(serial);
}
