/*
 * Finished instances are queued per path with the newest at the back, so the front is both the
 * next one reused and the first to expire. Adding, taking and expiring all adjust one count that
 * spans every path. Init has to run before scene objects are added if they are to be parked under
 * the inactive root.
 */
#include "assets/ResCacheMan.h"

#include "engine/core/Time.h"

using VornicEngine::GameObject;

namespace {

// Destroys the cached instance when it is a scene object; true when it was one.
bool DestroyIfSceneObject(const Ref<VornicEngine::Object>& res) {
    auto* go = System::As<GameObject>(res.Get());
    if (go == nullptr) return false;
    VornicEngine::Object::Destroy(go);
    return true;
}

}  // namespace

ResCacheMan& ResCacheMan::Instance() {
    static ResCacheMan s_instance;
    return s_instance;
}

void ResCacheMan::Init() {
    m_rootObject = MakeRef<GameObject>("ResCacheRoot");
    m_rootObject->SetActive(false);
    res_cache_root = m_rootObject->transform();
}

bool ResCacheMan::FindResCache(const std::string& respath, entry& ent) {
    const auto it = res_cache_tab.find(respath);
    if (it == res_cache_tab.end() || it->second.empty()) {
        ent = entry{};
        return false;
    }
    // The instance leaves with whatever parent it had in the pool, so the caller has to place it
    // again.
    ent = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) res_cache_tab.erase(it);
    --cur_cahce_count;
    return true;
}

void ResCacheMan::AddResCache(const std::string& respath, const Ref<VornicEngine::Object>& res,
                              const Ref<VornicEngine::Object>& asset) {
    auto it = res_cache_tab.find(respath);
    if (it != res_cache_tab.end()) {
        // The limit is tested against the total of all paths. With 30 held, a known path gives up
        // its own oldest entry and the total stays 30.
        if (cur_cahce_count < max_cache_count) {
            ++cur_cahce_count;
        } else if (!it->second.empty()) {
            DestroyIfSceneObject(it->second.front().res);
            it->second.pop_front();
        } else {
            ++cur_cahce_count;
        }
    } else {
        it = res_cache_tab.emplace(respath, std::deque<entry>()).first;
        ++cur_cahce_count;
    }
    if (auto* go = System::As<GameObject>(res.Get()); go != nullptr && res_cache_root != nullptr) {
        go->transform()->SetParent(res_cache_root, true);
    }
    it->second.push_back(entry{res, asset, VornicEngine::Time::time()});
}

int32_t ResCacheMan::UpdateResCache(int32_t count) {
    const float now = VornicEngine::Time::time();
    temp_list.clear();
    int32_t destroyed = 0;
    bool stop = false;
    for (auto& [path, list] : res_cache_tab) {
        // Stamps rise from front to back, so the first entry young enough ends the scan. With a
        // limit of 10, a stamp of 5 expires once the time passes 15.
        while (!list.empty() && list.front().stamp + max_cache_time < now) {
            const entry old = std::move(list.front());
            list.pop_front();
            --cur_cahce_count;
            // Entries that are not scene objects are dropped without using up the budget.
            if (DestroyIfSceneObject(old.res)) {
                ++destroyed;
                if (count > 0 && destroyed >= count) {
                    stop = true;
                    break;
                }
            }
        }
        // Erasing here would invalidate the loop's iterator, so empty paths are collected first.
        // This comes before the stop test so that a list emptied by the last permitted destroy is
        // collected too.
        if (list.empty()) temp_list.push_back(path);
        if (stop) break;
    }
    for (const std::string& path : temp_list) res_cache_tab.erase(path);
    return destroyed;
}

void ResCacheMan::RemoveAll() {
    for (auto& [path, list] : res_cache_tab) {
        for (const entry& ent : list) DestroyIfSceneObject(ent.res);
    }
    res_cache_tab.clear();
    cur_cahce_count = 0;
}
