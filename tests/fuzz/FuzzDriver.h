#pragma once
// The one driver of the fuzz targets. A target defines LLVMFuzzerTestOneInput (the libFuzzer
// entry) and fuzzSeeds(); the driver's main replays the seeds and the files of the folders
// named on the command line, then feeds mutated and random inputs for a bounded time, so that
// every target runs as a plain test. Built with QV_LIBFUZZER the same main hands over to
// libFuzzer (after `--write-seeds <folder>` has written the seeds as a first corpus).
#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Inputs of the program's own kind that the target starts from; `folders` are the folders
// named on the command line (their files are replayed by the driver as well).
std::vector<QByteArray> fuzzSeeds(const QStringList& folders);

// Keeps the input that broke a property as "fuzz-failing-input" in the current folder (the
// plain driver; libFuzzer keeps its own crash file).
void fuzzKeepFailingInput();

// Ends the run with the reason when a property of the target does not hold.
inline void fuzzCheck(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        fuzzKeepFailingInput();
        std::abort();
    }
}

inline int fuzzInput(const QByteArray& input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
}
