#pragma once
#include <QObject>

// "DataModule1": the process-wide holder of the history database connection. It has no window;
// the start-up creates it between the history window and the transmitter-driver window.
class TDataModule1 : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("DataModule1"));
        current() = this;
    }
    ~TDataModule1() override
    {
        if (current() == this)
            current() = nullptr;
    }

    // The one instance of the running program, null before start-up created it.
    static TDataModule1* instance() { return current(); }

private:
    static TDataModule1*& current()
    {
        static TDataModule1* module = nullptr;
        return module;
    }
};
