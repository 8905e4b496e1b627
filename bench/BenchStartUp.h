#pragma once
// The benchmarks' measurement of the program's start-up, run in a child process.

#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// In the child: the program's start-up until the main window is painted once; prints the
// milliseconds and the peak memory in KiB.
inline int MeasureStartUp(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    return RunProgram(argc, argv, ProgramUnits(), [start](int& argc, char** argv) {
        Application->Initialize(argc, argv);
        Application->CreateForm(frmKelvane);
        QTimer::singleShot(0, [start] {
            frmKelvane->RenderBackBuffer();
            std::printf("%.1f %ld\n", MillisecondsSince(start), PeakKiB());
            std::fflush(stdout);
            Application->Terminate();
        });
        Application->Run();
    });
}

// The parent's side: five start-ups of a child (arguments `child`, in `folder`); the fastest
// time and the highest peak memory.
struct TStartUpFigures {
    double Ms = 1e9;
    long KiB = 0;
};

inline TStartUpFigures BestStartUp(const std::vector<std::string>& child, const std::string& folder)
{
    TStartUpFigures best;
    for (int run = 0; run < 5; ++run) {
        double ms = 0;
        long kib = 0;
        std::sscanf(RunChild(child, folder).c_str(), "%lf %ld", &ms, &kib);
        best.Ms = std::min(best.Ms, ms);
        best.KiB = std::max(best.KiB, kib);
    }
    return best;
}

// How much start-up time and peak memory grow from the small to the large case.
inline void PrintStartUpGrowth(const TStartUpFigures& small, const TStartUpFigures& large)
{
    std::printf("growth: start-up %+.1f%%, peak memory %+.1f%% (target: below +10%% each)\n",
                100.0 * (large.Ms / small.Ms - 1), 100.0 * (double(large.KiB) / double(small.KiB) - 1));
}

}  // namespace bench
