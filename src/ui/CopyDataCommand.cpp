/*
 * Turns the raw bytes of a received message into text, then matches that text against command
 * words to choose what the window does.
 */
#include "ui/CopyDataCommand.h"

#include <QtEndian>

QString decodeCopyDataText(const QByteArray& data)
{
    QString text;
    const int units = int(data.size() / 2);
    text.reserve(units);
    for (int i = 0; i < units; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(data.constData() + 2 * qsizetype(i));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

CopyDataAction decideCopyDataAction(const QString& text)
{
    if (text == QLatin1String("ProgramShow"))
        return CopyDataAction::RestoreBoth;
    // The word is removed wherever it stands and the remainder parsed as a number: "CurrenShow12"
    // leaves "12" and gives ShowOnly, while a bare "CurrenShow" leaves nothing, fails to parse and
    // gives None.
    if (text.contains(QLatin1String("CurrenShow"))) {
        QString rest = text;
        rest.remove(QLatin1String("CurrenShow"));
        bool ok = false;
        const int n = rest.toInt(&ok, 10);
        if (!ok || n == -1)
            return CopyDataAction::None;
        if (n == 0)
            return CopyDataAction::RestoreNormal;
        if (n == 1)
            return CopyDataAction::RestoreSpecial;
        return CopyDataAction::ShowOnly;
    }
    if (text.contains(QLatin1String("HistoryShow")))
        return CopyDataAction::ShowAndRaise;
    return CopyDataAction::None;
}
