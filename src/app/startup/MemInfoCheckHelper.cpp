/*
 * Takes heap readings into a static list and draws them as labels. Both steps do nothing unless
 * the debug flag is set.
 */
#include "app/startup/MemInfoCheckHelper.h"

#include <malloc.h>

#include "bridge/VornicDebugHelper.h"
#include "app/startup/EntryPoint.h"

namespace {
// Shifting by 20 divides by 1048576 and rounds down, so 3145727 bytes show as 2.
uint32_t Megabytes(size_t bytes) { return static_cast<uint32_t>(bytes >> 20); }
}  // namespace

void MemInfoCheckHelper::CheckMemInfo(const std::string& tag) {
    if (!VornicDebugHelper::DebugBuildFlag) return;
    // The process heap stands in for the engine's allocator: in use, reserved, and reserved but free.
    const struct mallinfo2 info = ::mallinfo2();
    MemInfo m;
    // Blocks mapped directly from the system are not part of the arena figures, so they are added
    // to both sums.
    m.totalAllocSize = Megabytes(info.uordblks + info.hblkhd);
    m.reservedSize = Megabytes(info.arena + info.hblkhd);
    m.totalUnusedSize = Megabytes(info.fordblks);
    m.tag = tag;
    m_memInfoList.push_back(std::move(m));
}

void MemInfoCheckHelper::OutputMemInfo(EntryPoint& drawer) {
    if (!VornicDebugHelper::DebugBuildFlag) return;
    for (size_t i = 0; i < m_memInfoList.size(); ++i) {
        const MemInfo& m = m_memInfoList[i];
        // Rows are 40 units apart: the third reading (i = 2) is drawn at y = 80.
        drawer.DrawLabel({100.0f, 40.0f * static_cast<float>(i), 40.0f, 40.0f},
                         m.tag + ":" + std::to_string(m.totalAllocSize), 30);
    }
}
