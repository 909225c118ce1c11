#pragma once
// A pool of instances the scripts have finished with, filed by resource path, so that a later
// request for the same path takes one back instead of instantiating the asset again. Cached scene
// objects are parked under the inactive root "ResCacheRoot". The pool is bounded per path by a
// count limit and overall by an age limit that the scripts enforce through UpdateResCache with a
// budget. Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class ResCacheMan {
public:
    struct entry {
        Ref<VornicEngine::Object> res;
        Ref<VornicEngine::Object> asset;
        float stamp = 0.0f;
    };

    static ResCacheMan& Instance();

    // Creates the inactive root object "ResCacheRoot".
    void Init();
    int32_t CacheCount() const { return cur_cahce_count; }
    VornicEngine::Transform* Root() const { return res_cache_root; }

    // Takes the path's oldest entry out of the pool; false (and an empty entry) when it has none.
    bool FindResCache(const std::string& respath, entry& ent);
    void AddResCache(const std::string& respath, const Ref<VornicEngine::Object>& res,
                     const Ref<VornicEngine::Object>& asset);
    // Discards entries older than max_cache_time; `count` above 0 caps how many scene objects
    // this call destroys. Returns how many it destroyed.
    int32_t UpdateResCache(int32_t count);
    // Destroys every cached scene object and empties the pool.
    void RemoveAll();

    int32_t max_cache_count = 30;
    float max_cache_time = 10.0f;

private:
    VornicEngine::Transform* res_cache_root = nullptr;
    Ref<VornicEngine::GameObject> m_rootObject;
    std::map<std::string, std::deque<entry>> res_cache_tab;
    std::vector<std::string> temp_list;
    int32_t cur_cahce_count = 0;
};
