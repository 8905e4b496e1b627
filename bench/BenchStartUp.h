#pragma once
// The benchmarks' measurement of the program's start-up, run in a child process.

#include "BenchSupport.h"

#include "app/Kelvane_Main.h"
#include "app/ProgramUnits.h"
#include "platform/forms/Program.h"

#include <QTimer>

#include <chrono>
#include <cstdio>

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

}  // namespace bench
