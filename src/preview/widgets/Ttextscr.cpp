/*
 * Builds an empty dialog that carries only an object name and a title.
 */
#include "preview/widgets/Ttextscr.h"

Ttextscr::Ttextscr(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("textscr"));
    setWindowTitle(QStringLiteral("Supertexte"));
}
