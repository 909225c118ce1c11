/*
 * Keeps one setting per controller in a map and applies a single winner to the screen. Changing or
 * removing a known controller recomputes the winner from the whole map, so no earlier result has
 * to be undone.
 */
#include "app/device/SleepTimeoutManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

namespace {
constexpr int32_t kNeverSleep = -1;
constexpr int32_t kSystemSetting = -2;
}  // namespace

SleepTimeoutManager& SleepTimeoutManager::Instance() {
    static SleepTimeoutManager s_instance;
    return s_instance;
}

int32_t SleepTimeoutManager::addController() {
    const int32_t id = GenUniqueId();
    // The default entry (0, -2) equals the starting value of the search in RefreshSystemSetting,
    // so adding it cannot change the winner and needs no refresh.
    m_settingMap[id] = SettingItem{};
    return id;
}

void SleepTimeoutManager::setController(int32_t id, int32_t priority, int32_t sleepTimeoutType) {
    const auto it = m_settingMap.find(id);
    if (it == m_settingMap.end()) return;
    it->second = SettingItem{priority, sleepTimeoutType};
    RefreshSystemSetting();
}

void SleepTimeoutManager::removeController(int32_t id) {
    if (m_settingMap.erase(id) == 0) return;
    RefreshSystemSetting();
}

int32_t SleepTimeoutManager::compareSleepTimeoutType(int32_t left, int32_t right) {
    if ((left == kNeverSleep) != (right == kNeverSleep)) return left == kNeverSleep ? 1 : -1;
    // An explicit timeout is a request; the system setting is the absence of one.
    if ((left == kSystemSetting) != (right == kSystemSetting)) return left == kSystemSetting ? -1 : 1;
    if (left == right) return 0;
    return left > right ? 1 : -1;
}

void SleepTimeoutManager::RefreshSystemSetting() {
    // Starts from (0, -2), so an empty map gives the system setting and negative priorities never
    // win. With (10000, 30), (10000, -1) and (20000, 60), the choice goes 30, then -1, then 60.
    SettingItem chosen;
    for (const auto& [id, item] : m_settingMap) {
        if (item.priority > chosen.priority) {
            chosen = item;
        } else if (item.priority == chosen.priority &&
                   compareSleepTimeoutType(item.sleepTimeoutType, chosen.sleepTimeoutType) > 0) {
            chosen.sleepTimeoutType = item.sleepTimeoutType;
        }
    }
    VornicEngine::Debug::Log("# RefreshSystemSetting sleepTimeout: " + std::to_string(chosen.sleepTimeoutType) +
                             " priority: " + std::to_string(chosen.priority));
    VornicEngine::Screen::SetsleepTimeout(chosen.sleepTimeoutType);
}
