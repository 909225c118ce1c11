#pragma once
// DownloadLink: hands the downloads what they need of the start-up. The expansion-pack manager gets
// the assets path, the configured packs (the platform configuration's list), the separate-file
// option and the main-thread task queue; the extra downloads get the assets path as the root their
// files are confined to. The start-up calls Install() once, after the paths are resolved and the
// main-thread task queue is set up; the frame loop hands the queued extra-download reports to the
// scripts with DeliverReports().
#include <string>

struct lua_State;

class DownloadLink {
public:
    // `assetsPath` is the resolved assets path; it is fixed for the run, so both users get a copy
    // (the extra downloads read it on their worker threads).
    static void Install(const std::string& assetsPath);

    // Main thread only: delivers the extra downloads' queued progress and completion reports to
    // their script callbacks in `L`; returns how many were delivered.
    static int DeliverReports(lua_State* L);
};
