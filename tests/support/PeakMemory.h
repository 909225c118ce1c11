#pragma once
// The growth of the process's peak resident memory while a scope runs: the kernel's high-water mark
// (VmHWM) is reset to the current size when the probe starts. Shows that a decoder refuses a small
// file claiming a huge size before it allocates (a zero-filled buffer is resident at once).
// Where the mark cannot be reset (no /proc, no permission), Available() is false.
#include <cstdint>
#include <fstream>
#include <string>

class PeakMemory {
public:
    PeakMemory() : m_available(Reset()), m_start(Current("VmRSS:")) {}

    bool Available() const { return m_available; }
    // Bytes the peak rose above the resident size at the start.
    int64_t GrowthBytes() const { return Current("VmHWM:") - m_start; }

private:
    static bool Reset() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        return static_cast<bool>(clear) && Current("VmHWM:") >= 0;
    }
    // A "Vm...:  1234 kB" line of /proc/self/status in bytes, or -1.
    static int64_t Current(const std::string& key) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size())) * 1024;
        }
        return -1;
    }

    bool m_available;
    int64_t m_start;
};

// A decoder under test must stay below this while refusing a small file's huge claim.
inline constexpr int64_t kSmallFileMemoryBudget = 64 << 20;
