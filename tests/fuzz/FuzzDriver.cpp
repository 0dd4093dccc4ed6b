/*
 * Replays a target's seeds and corpus files through fuzzInput, then either hands over to libFuzzer
 * or generates inputs itself until the time or the number of runs is used up. The generated inputs
 * are mostly mutations of corpus entries, the rest random bytes. The plain driver passes its
 * inputs through run(), which notes the current one in g_current; when a check fails,
 * fuzzKeepFailingInput() writes that input to disk before the process aborts. Seeds are written
 * out only after all of them have been replayed.
 */
#include "fuzz/FuzzDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstring>
#include <random>

#ifdef QV_LIBFUZZER
// Declared by hand so that this main can start libFuzzer as a library, with its own arguments and
// callback.
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t* data, size_t size));
#endif

namespace {

// Files of a corpus folder larger than this would only slow every run down.
constexpr qint64 MaxCorpusFile = 1024 * 1024;

#ifndef QV_LIBFUZZER
// Applies one to six random steps to its own copy of the input, each working on the result of the
// one before. The pool entries are only read.
QByteArray mutate(QByteArray bytes, std::mt19937& rng, const std::vector<QByteArray>& pool)
{
    const int steps = 1 + int(rng() % 6);
    for (int s = 0; s < steps; ++s) {
        // Drawn anew for each step, since the size may have changed. An empty input gives 0, where
        // inserting still works; the steps that need an existing byte check for that themselves.
        const int pos = bytes.isEmpty() ? 0 : int(rng() % bytes.size());
        switch (rng() % 8) {
        case 0: // change a byte
            if (!bytes.isEmpty())
                bytes[pos] = char(rng());
            break;
        case 1: // flip a bit
            if (!bytes.isEmpty())
                bytes[pos] = char(quint8(bytes[pos]) ^ (1u << (rng() % 8)));
            break;
        case 2: // delete some
            if (!bytes.isEmpty())
                bytes.remove(pos, 1 + int(rng() % 16));
            break;
        case 3: // insert some
            bytes.insert(pos, QByteArray(1 + int(rng() % 8), char(rng())));
            break;
        case 4: // cut short
            // The added 1 lets the length be anything from 0 to the full size, and keeps the
            // divisor above zero for an empty input.
            bytes.truncate(int(rng() % (bytes.size() + 1)));
            break;
        case 5: // a little-endian number at its limits
            // Needs four bytes from the position on, else the step changes nothing. 0x7FFFFFFF is
            // stored as FF FF FF 7F.
            if (bytes.size() >= pos + 4) {
                const quint32 values[] = { 0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, quint32(rng()) };
                const quint32 v = values[rng() % 6];
                for (int i = 0; i < 4; ++i)
                    bytes[pos + i] = char((v >> (8 * i)) & 0xFF);
            }
            break;
        case 6: // copy a piece of the input elsewhere
            if (!bytes.isEmpty())
                bytes.insert(int(rng() % bytes.size()), bytes.mid(pos, 1 + int(rng() % 32)));
            break;
        default: // a piece of another input
            if (!pool.empty())
                bytes += pool[rng() % pool.size()].left(int(rng() % 512));
            break;
        }
    }
    return bytes;
}
#endif

// Points at the caller's input without owning it, and is set only while run() is inside the
// target.
const QByteArray* g_current = nullptr;

int run(const QByteArray& input)
{
    g_current = &input;
    const int result = fuzzInput(input);
    g_current = nullptr;
    return result;
}

} // namespace

void fuzzKeepFailingInput()
{
    // Null when the target was not called through run(), as under libFuzzer.
    if (!g_current)
        return;
    QFile f(QStringLiteral("fuzz-failing-input"));
    if (f.open(QIODevice::WriteOnly))
        f.write(*g_current);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double seconds = 3;
    unsigned long maxRuns = 100000000;
    QString seedFolder;
    QStringList folders;
    for (int i = 1; i < argc; ++i) {
        // An option that stands last without its value falls through to the final test and is
        // ignored because of its dash. Flags meant for libFuzzer are passed over in the same way
        // and reach it through argv.
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            maxRuns = std::strtoul(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--write-seeds") && i + 1 < argc)
            seedFolder = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] != '-')
            folders.append(QString::fromLocal8Bit(argv[i]));
    }
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    std::vector<QByteArray> corpus = fuzzSeeds(folders);
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        // Sorting by name keeps the corpus order, and with it the choice of entries, the same from
        // run to run.
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(info.filePath());
            if (info.size() <= MaxCorpusFile && f.open(QIODevice::ReadOnly))
                corpus.push_back(f.readAll());
        }
    }
    // Every seed runs once first, so that a seed that breaks a property is seen at once.
    for (const QByteArray& input : corpus)
        run(input);
    if (!seedFolder.isEmpty()) {
        QDir().mkpath(seedFolder);
        for (size_t i = 0; i < corpus.size(); ++i) {
            QFile f(QDir(seedFolder).filePath(QStringLiteral("seed-%1").arg(i)));
            if (!f.open(QIODevice::WriteOnly) || f.write(corpus[i]) != corpus[i].size())
                return 1;
        }
        std::printf("%s: %zu seeds written\n", qPrintable(name), corpus.size());
        return 0;
    }
#ifdef QV_LIBFUZZER
    Q_UNUSED(seconds);
    Q_UNUSED(maxRuns);
    return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
#else
    // With an empty corpus the choice below would divide by zero, so one empty input takes its
    // place.
    if (corpus.empty())
        corpus.emplace_back();
    // The fixed seed repeats the same series of random numbers in each run; how far a run gets
    // still depends on the time.
    std::mt19937 rng(20261217);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long runs = 0;
    while (runs < maxRuns && std::chrono::steady_clock::now() < end) {
        // Clock and run limit are looked at only between batches, so a limit of 20 runs ends after
        // 32.
        for (int batch = 0; batch < 16; ++batch, ++runs) {
            QByteArray input;
            if (rng() % 8 == 0) {
                input.resize(int(rng() % 1024));
                for (char& c : input)
                    c = char(rng());
            } else {
                input = mutate(corpus[rng() % corpus.size()], rng, corpus);
            }
            run(input);
        }
    }
    std::printf("%s: %zu corpus inputs, %lu generated inputs, no fault\n", qPrintable(name), corpus.size(), runs);
    return 0;
#endif
}
