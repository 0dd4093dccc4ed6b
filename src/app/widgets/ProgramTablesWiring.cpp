#include "app/widgets/ProgramTablesWiring.h"

#include "core/DisplayModels.h"
#include "core/ProgramTables.h"
#include "schedule/Schedule.h"
#include "schedule/SpecialPeriods.h"

#include <QFileDialog>

namespace {

QString askFile(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString(), folder, QStringLiteral("*.db"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.selectFile(QString()); // an empty file name, whatever was chosen last
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void wireProgramTables(ProgramTables& tables, Schedule& schedule, QWidget* dialogParent)
{
    tables.modelBitmapName = [](const QString& itemFile, int model) {
        return modelTextBitmapName(itemFile, QString::fromLatin1(DisplayModels[static_cast<size_t>(model)].code));
    };
    tables.buildTimeSect = [&schedule](int list) {
        return list == 1 ? SpecialPeriodsText(schedule.periods.fields()) : schedule.hours.weeklyScheduleText();
    };
    tables.decodeTimeSect = [&schedule](int list, const QString& text) {
        if (list == 1)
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
