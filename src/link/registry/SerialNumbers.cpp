/*
 * Works out families and classes from serial text by substring searches in small tables, where the
 * first hit decides. CrossModelCode runs the test-code step before the family step, while
 * CrossModelClass takes the family step alone, so its table also lists test codes such as VY0 and
 * ZY1.
 */
#include "link/registry/SerialNumbers.h"

namespace {

struct Mapping {
    const char* from;
    const char* to;
};

} // namespace

QString NormalizeTestSerial(const QString& text)
{
    static const Mapping testCodes[] = {
        { "EY", "ZN" },
        { "VY", "VR" },
        { "UY", "ZN" },
        { "ZY", "ZN" },
        { "QY", "QX" },
    };
    for (const Mapping& m : testCodes) {
        if (text.contains(QLatin1String(m.from))) {
            QString out = text;
            return out.replace(QLatin1String(m.from), QLatin1String(m.to));
        }
    }
    return text;
}

QString SerialFamilyCode(const QString& text)
{
    // The blanks keep a pair of letters from matching across two neighbouring series: without them
    // "VB" would be found in "AVBV".
    static const Mapping series[] = {
        { "AV BV WJ DV EV FV GV HV JV KV", "VR" },
        { "AM BM CM DM EM FM GM HM JM KM PW", "MK" },
        { "AQ BQ CQ DQ EQ FQ GQ HQ JQ KQ", "QX" },
        { "AZ BZ CZ DZ EZ FZ GZ HZ JZ KZ", "ZN" },
    };
    // Fewer than two characters name no series (an empty pattern would match any string).
    if (text.size() < 2)
        return text;
    const QString pair = text.left(2);
    for (const Mapping& m : series) {
        if (QLatin1String(m.from).contains(pair)) {
            QString out = text;
            return out.replace(pair, QLatin1String(m.to));
        }
    }
    return text;
}

quint8 CrossModelClass(const QString& serialNumber)
{
    static const char* const classes[] = {
        "VR0VR1VR2VR3VY0",
        "MK0MK1",
        "ZN0ZN1ZN2ZN3 QX1QX2QX3QX4 MK2MK3 WJ0 888 ZY0ZY1QY1QY2QY3QY4 EY0EY1UY0UY1",
    };
    // "AM2" becomes "MK2" and gives class 2, whereas "AM1" becomes "MK1" and gives class 1.
    const QString model = SerialFamilyCode(serialNumber).left(3);
    // A shorter code could match part of an entry: "VR" alone would be found in the first string
    // and give class 0.
    if (model.size() < 3)
        return 3;
    for (quint8 c = 0; c < 3; ++c) {
        if (QLatin1String(classes[c]).contains(model))
            return c;
    }
    return 3;
}

QString CrossModelCode(const QString& serialNumber)
{
    return SerialFamilyCode(NormalizeTestSerial(serialNumber)).left(3);
}

bool isStorableSerial(const QString& serialNumber)
{
    if (serialNumber.size() != 10 || serialNumber.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : serialNumber) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}
