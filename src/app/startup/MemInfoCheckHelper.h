#pragma once
// MemInfoCheckHelper: memory readings taken at start-up milestones, in a debug build only, and the
// overlay lines that show them.
#include <cstdint>
#include <string>
#include <vector>

class EntryPoint;

class MemInfoCheckHelper {
public:
    struct MemInfo {
        uint32_t totalAllocSize = 0;   // megabytes in use
        uint32_t reservedSize = 0;     // megabytes reserved from the system
        uint32_t totalUnusedSize = 0;  // megabytes reserved but unused
        std::string tag;
    };

    static void InitChecker() {}
    // Appends a reading tagged `tag`, only in a debug build.
    static void CheckMemInfo(const std::string& tag);
    // One label per reading, only in a debug build: tag, ":" and the allocated megabytes.
    static void OutputMemInfo(EntryPoint& drawer);
    static const std::vector<MemInfo>& Readings() { return m_memInfoList; }
    static void Clear() { m_memInfoList.clear(); }

private:
    static inline std::vector<MemInfo> m_memInfoList;
};
