#pragma once
// What the benchmarks of the main window share: running its events, and a wx application
// with a data folder of its own, so that no user file is read or written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

namespace sonvia::bench {

// Dispatches the loop's events until `done` holds, for 30 s at most.
inline void RunUntil(wxEventLoop& loop, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end)
        loop.DispatchTimeout(1);
}

// Runs the benchmarks inside the application; `before` and `after` make and end what
// they share.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& before = {},
                               const std::function<void()>& after = {})
{
    std::string home = (std::filesystem::temp_directory_path() / "sonvia-bench-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr)
        return 1;
    ::setenv("SONVIAQZ_HOME", home.c_str(), 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 0;
    if (!wxEntryStart(wxArgc, static_cast<wxChar**>(nullptr)))
        return 1;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    if (before)
        before();
    benchmark::RunSpecifiedBenchmarks();
    if (after)
        after();
    benchmark::Shutdown();
    wxEntryCleanup();
    std::filesystem::remove_all(home);
    return 0;
}

} // namespace sonvia::bench
