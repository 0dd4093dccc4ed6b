/*
 * Fills the tables' callbacks with lambdas that work directly on the schedule and the target
 * choice, so edits made later are seen at each call. They capture references and the parent
 * pointer, not copies: these objects must outlive any use of the callbacks.
 */
#include "app/widgets/ProgramTablesWiring.h"

#include "core/DisplayModels.h"
#include "core/ProgramTables.h"
#include "link/send/TargetChoice.h"
#include "schedule/Schedule.h"
#include "schedule/SpecialPeriods.h"

#include <QFileDialog>

namespace {

QString askFile(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString(), folder, QStringLiteral("*.db"));
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists; saving may name a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.selectFile(QString()); // an empty file name, whatever was chosen last
    // A cancelled dialog gives a null string, which the caller must tell from a chosen path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void wireProgramTables(ProgramTables& tables, Schedule& schedule, TargetChoice& choice, QWidget* dialogParent)
{
    tables.modelBitmapName = [](const QString& itemFile, int model) {
        // The model indexes the table without a range check, so it must be a valid, non-negative
        // index.
        return modelTextBitmapName(itemFile, QString::fromLatin1(DisplayModels[static_cast<size_t>(model)].code));
    };
    tables.buildTimeSect = [&schedule](ProgramList list) {
        // The text is kept in the shared state as well as returned, so both hold the same value.
        schedule.state.TimeSect = list == ProgramList::Special ? SpecialPeriodsText(schedule.periods.fields())
                                                               : schedule.hours.weeklyScheduleText();
        return schedule.state.TimeSect;
    };
    tables.timeSectRead = [&schedule](const QString& timeSect) { schedule.state.TimeSect = timeSect; };
    // Any non-zero answer reads as yes, but a restored yes is stored as 1.
    tables.synchronised = [&choice] { return choice.isyesorno != 0; };
    tables.synchronisedRead = [&choice](bool yes) { choice.isyesorno = yes ? 1 : 0; };
    tables.decodeTimeSect = [&schedule](ProgramList list, const QString& text) {
        if (list == ProgramList::Special)
            schedule.periods.Writeini(text);
        else
            schedule.hours.Writeini(text);
    };
    tables.reloadBrightness = [&schedule] { schedule.brightness.load(); };
    tables.askSaveFileName
        = [dialogParent](const QString& folder) { return askFile(dialogParent, folder, QFileDialog::AcceptSave); };
    tables.askOpenFileName
        = [dialogParent](const QString& folder) { return askFile(dialogParent, folder, QFileDialog::AcceptOpen); };
}
