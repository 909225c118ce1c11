#pragma once
// Arbitrates the screen's sleep timeout between the parts that ask for one: each controller has a
// priority and a type (-1 never sleep, -2 the system's own setting, else seconds). The highest
// priority wins; within one priority never-sleep wins, then the longer timeout, and a timeout wins
// over the system setting. Main thread.

#include <cstdint>
#include <map>

class SleepTimeoutManager {
public:
    enum class Priority : int32_t { Default = 0, Game = 10000, Update = 20000, MessageBox = 30000 };

    struct SettingItem {
        int32_t priority = 0;
        int32_t sleepTimeoutType = -2;
    };

    static SleepTimeoutManager& Instance();

    // A new controller (0, -2); the screen setting is not changed yet.
    int32_t addController();
    void setController(int32_t id, int32_t priority, int32_t sleepTimeoutType);
    void removeController(int32_t id);
    int32_t GenUniqueId() { return ++m_currentId; }
    // Positive when `left` should win over `right` at equal priority.
    static int32_t compareSleepTimeoutType(int32_t left, int32_t right);

    std::size_t ControllerCount() const { return m_settingMap.size(); }

private:
    void RefreshSystemSetting();

    int32_t m_currentId = 0;
    std::map<int32_t, SettingItem> m_settingMap;
};
