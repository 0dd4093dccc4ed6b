#pragma once
#include "core/ProgramTables.h"

class QWidget;

// The tables' save and open dialogs as a window shows them: centred on `parent`, starting in
// the folder asked for with an empty file name, filter "*.db".
class TableFileDialogBoxes : public TableFileDialogs
{
public:
    explicit TableFileDialogBoxes(QWidget* parent);

    QString askSaveFileName(const QString& folder) override;
    QString askOpenFileName(const QString& folder) override;

private:
    QWidget* m_parent;
};
