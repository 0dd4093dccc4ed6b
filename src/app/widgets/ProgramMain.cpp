#include "app/ProgramMain.h"

#include "ui/kit/FormRegistry.h"
#include "ui/widgets/Ttpform.h"

#include <QApplication>

int ProgramMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto *tpform = new Ttpform;
    forms().add(tpform);
    tpform->show();
    const int rc = app.exec();
    delete tpform;
    return rc;
}
