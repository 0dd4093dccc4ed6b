#pragma once
#include <QMainWindow>

// Window "tpform". Its content arrives with the work on its feature; until then it exists so
// that the program creates and translates its windows in their fixed order.
class Ttpform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Ttpform(QWidget *parent = nullptr);

    // Copy-data command from another program (the text up to its first zero character).
    int MyMessage(const QString &text);
};
