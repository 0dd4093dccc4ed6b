// Fuzz target for what the program reads from a cross: the reply readers and the unescaping
// of upgrade frames. LLVMFuzzerTestOneInput has the libFuzzer signature, so the same file
// can be linked with -fsanitize=fuzzer; the main below replays a corpus and then feeds random
// and mutated inputs for a bounded time.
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

namespace {

QByteArray mutate(QByteArray bytes, std::mt19937& rng, const std::vector<QByteArray>& pool)
{
    std::uniform_int_distribution<int> op(0, 5);
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const int pos = bytes.isEmpty() ? 0 : int(rng() % bytes.size());
        switch (op(rng)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[pos] = char(rng());
            break; // change a byte
        case 1:
            bytes.insert(pos, char(rng()));
            break; // insert a byte
        case 2:
            if (!bytes.isEmpty())
                bytes.remove(pos, 1 + int(rng() % 4));
            break; // delete some
        case 3:
            bytes.insert(pos, char(0x7D));
            break; // a loose escape
        case 4:
            bytes.truncate(int(rng() % (bytes.size() + 1)));
            break; // cut short
        default:
            if (!pool.empty())
                bytes += pool[rng() % pool.size()];
            break; // splice
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    unsigned long maxRuns = 2000000;
    std::vector<QByteArray> corpus;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            maxRuns = std::strtoul(argv[++i], nullptr, 10);
        } else {
            const QDir dir(QString::fromLocal8Bit(argv[i]));
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    corpus.push_back(f.readAll());
            }
        }
    }
    // Seeds that need no files: a good reply of each kind and a built frame.
    corpus.push_back(QByteArray::fromHex("7E02") + "AB123-4567" + QByteArray::fromHex("E4000419082603AAAA7E"));
    corpus.push_back(QByteArray::fromHex("7E02") + "AB123-4567" + QByteArray::fromHex("E2000100AAAA7E"));
    corpus.push_back(
        BuildUpgradeFrame(0x01, QStringLiteral("UU5FF-7E7D"), 0xE2, QByteArray::fromHex("7D7E55FFF0A5A6")));

    for (const QByteArray& input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));

    std::mt19937 rng(20261217);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long runs = 0;
    while (runs < maxRuns && std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 256; ++batch, ++runs) {
            QByteArray input;
            if (rng() % 4 == 0) {
                input.resize(int(rng() % 64));
                for (char& c : input)
                    c = char(rng());
            } else {
                input = mutate(corpus[rng() % corpus.size()], rng, corpus);
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        }
    }
    std::printf("fuzz_upgrade_reply: %zu corpus inputs, %lu generated inputs, no fault\n", corpus.size(), runs);
    return 0;
}
