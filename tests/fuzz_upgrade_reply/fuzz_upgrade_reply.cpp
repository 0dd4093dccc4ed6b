// Fuzz target for what the program reads from a cross: the reply readers and the unescaping
// of upgrade frames. LLVMFuzzerTestOneInput has the libFuzzer signature, so the same file
// can be linked with -fsanitize=fuzzer; the shared driver (tests/fuzz) runs it.
#include "fuzz/FuzzDriver.h"
#include "link/UpgradeFrame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale french(QLocale::French, QLocale::France);

    for (const QLocale* locale : { &english, &french }) {
        const VersionValue v = ReadVersionReply(in, *locale);
        if (v.ok()) {
            check(in.size() >= 19 && quint8(in[0]) == 0x7E && quint8(in[15]) != 0xFF, "version read from a non-reply");
            check(v.value >= 0 && v.value < 1000000, "version value out of range");
        }
        VersionFromBytes(in, *locale);
    }
    const ReplyStatus status = ReadStatusReply(in);
    if (status == ReplyStatus::Accepted || status == ReplyStatus::Refused)
        check(in.size() > 15, "status read beyond the reply");
    if (IsProbeAnswer(in))
        check(in.size() >= 2, "probe answer shorter than two bytes");

    QByteArray plain;
    if (UnescapeFrameBytes(in, &plain)) {
        check(plain.size() <= in.size(), "unescaping grew the bytes");
        check(EscapeFrameBytes(plain).size() >= plain.size(), "escaping shrank the bytes");
    }
    // Escaping then unescaping gives the input back, whatever it holds.
    QByteArray back;
    check(UnescapeFrameBytes(EscapeFrameBytes(in), &back) && back == in, "escape round trip");

    DecodedUpgradeFrame frame;
    if (DecodeUpgradeFrame(in, &frame)) {
        check(frame.serial.size() == 10, "decoded serial not 10 bytes");
        // A frame rebuilt from what was decoded decodes to the same fields.
        const QByteArray rebuilt
            = BuildUpgradeFrame(frame.direction, QString::fromLatin1(frame.serial), frame.command, frame.body);
        DecodedUpgradeFrame again;
        check(DecodeUpgradeFrame(rebuilt, &again) && again.crcOk && again.body == frame.body
                && again.command == frame.command,
            "rebuilt frame does not decode");
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds(const QStringList&)
{
    // Seeds that need no files: a good reply of each kind and a built frame.
    return { QByteArray::fromHex("7E02") + "AB123-4567" + QByteArray::fromHex("E4000419082603AAAA7E"),
        QByteArray::fromHex("7E02") + "AB123-4567" + QByteArray::fromHex("E2000100AAAA7E"),
        BuildUpgradeFrame(0x01, QStringLiteral("UU5FF-7E7D"), 0xE2, QByteArray::fromHex("7D7E55FFF0A5A6")) };
}
