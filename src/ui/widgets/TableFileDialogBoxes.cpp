/*
 * Asks for a table file name to save or open, through one modal dialog set up for either case;
 * cancelling gives an empty string, which the caller has to test for.
 */
#include "ui/widgets/TableFileDialogBoxes.h"

#include <QFileDialog>

namespace {

QString askFile(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString(), folder, QStringLiteral("*.db"));
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also accept a name not there yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.selectFile(QString()); // an empty file name, whatever was chosen last
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

TableFileDialogBoxes::TableFileDialogBoxes(QWidget* parent)
    : m_parent(parent)
{
}

QString TableFileDialogBoxes::askSaveFileName(const QString& folder)
{
    return askFile(m_parent, folder, QFileDialog::AcceptSave);
}

QString TableFileDialogBoxes::askOpenFileName(const QString& folder)
{
    return askFile(m_parent, folder, QFileDialog::AcceptOpen);
}
