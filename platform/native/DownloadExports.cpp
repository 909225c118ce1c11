// The report functions of the extra downloads. A download's worker thread calls
// OnFileDownLoadProgress and OnFileDownLoadComplete with its script callback's registry reference;
// the library queues each report, and the main thread, which owns the script VM, hands the queued
// reports to the callbacks with exp_DeliverFileDownLoadReports. A callback is a function, called as
// f("progress", current, total, percent) and f("complete", result, message), or a table whose
// OnProgress and OnComplete fields are called with the table first. A progress callback that returns
// false asks its download to stop: the next progress report answers false. After the completion the
// registry reference is released.
#include <lua.hpp>

#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "native/Export.h"
#include "native/Runtime.h"

namespace {

using Velmora::kLogWarning;

struct Report {
    int32_t cbref;
    bool complete;
    uint32_t current;
    uint32_t total;
    int32_t percent;
    int32_t result;
    std::string message;
};

std::mutex s_downloadLock;
std::deque<Report> s_reports;
std::set<int32_t> s_stopRequested;

// Calls the callback's function for one report; false when a progress callback returned false.
bool Deliver(lua_State* L, const Report& report) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, report.cbref);
    int args = 0;
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, report.complete ? "OnComplete" : "OnProgress");
        if (!lua_isfunction(L, -1)) {
            lua_pop(L, 2);
            return true;
        }
        lua_insert(L, -2);  // function, table
        args = 1;
    } else if (lua_isfunction(L, -1)) {
        lua_pushstring(L, report.complete ? "complete" : "progress");
        args = 1;
    } else {
        lua_pop(L, 1);
        return true;
    }
    if (report.complete) {
        lua_pushinteger(L, report.result);
        lua_pushlstring(L, report.message.data(), report.message.size());
        args += 2;
    } else {
        lua_pushnumber(L, report.current);
        lua_pushnumber(L, report.total);
        lua_pushinteger(L, report.percent);
        args += 3;
    }
    if (lua_pcall(L, args, 1, 0) != 0) {
        Velmora::Log(kLogWarning, std::string("download callback failed: ") + lua_tostring(L, -1));
        lua_pop(L, 1);
        return true;
    }
    const bool goOn = !(lua_isboolean(L, -1) && lua_toboolean(L, -1) == 0);
    lua_pop(L, 1);
    return goOn;
}

}  // namespace

VELMORA_API int32_t OnFileDownLoadProgress(int32_t cbref, uint32_t currentFileSize, uint32_t TotalSize,
                                           int32_t percent) {
    std::lock_guard<std::mutex> guard(s_downloadLock);
    s_reports.push_back(Report{cbref, false, currentFileSize, TotalSize, percent, 0, {}});
    return s_stopRequested.count(cbref) != 0 ? 0 : 1;
}

VELMORA_API int32_t OnFileDownLoadComplete(int32_t cbref, int32_t result, const char* msg) {
    std::lock_guard<std::mutex> guard(s_downloadLock);
    s_reports.push_back(Report{cbref, true, 0, 0, 0, result, msg != nullptr ? msg : ""});
    return 1;
}

// Main thread only: hands every queued report to its callback; returns how many were delivered.
VELMORA_API int32_t exp_DeliverFileDownLoadReports(lua_State* L) {
    std::deque<Report> reports;
    {
        std::lock_guard<std::mutex> guard(s_downloadLock);
        reports.swap(s_reports);
    }
    if (L == nullptr) return 0;
    for (const Report& report : reports) {
        const bool goOn = Deliver(L, report);
        std::lock_guard<std::mutex> guard(s_downloadLock);
        if (report.complete) {
            s_stopRequested.erase(report.cbref);
            luaL_unref(L, LUA_REGISTRYINDEX, report.cbref);
        } else if (!goOn) {
            s_stopRequested.insert(report.cbref);
        }
    }
    return static_cast<int32_t>(reports.size());
}
