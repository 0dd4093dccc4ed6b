#pragma once
#include <QObject>

// "DataModule1": the holder of the history database connection. It has no window; the
// start-up creates it between the history window and the transmitter-driver window and hands
// it to whoever needs the database.
class TDataModule1 : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("DataModule1"));
    }
};
