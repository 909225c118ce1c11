/*
 * Resolve walks the path one component at a time and tries a plain existence test first, so folder
 * listings are needed just for names that are not found as written. FindIgnoringCase answers those
 * from m_listings, keyed by folder path, and rereads a folder whose modification time differs from
 * the stored one. It takes m_lock itself, so a caller must not already hold it.
 */
#include "native/LooseFileIndex.h"

#include <dirent.h>

#include <ctime>
#include <memory>

#include "native/pack/PathRules.h"

namespace Velmora {
namespace {

// A folder changed this recently may change again within the same time stamp: not kept.
constexpr time_t kSettleSeconds = 2;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// If the disk has "ui/Icon.png", asking for "UI/Icon.png" sets `actual` to "ui/Icon.png". On
// false, `actual` may still hold the components matched so far; an empty `relative` also gives
// false.
bool LooseFileIndex::Resolve(const std::filesystem::path& base, std::string_view relative, std::string& actual) {
    actual.clear();
    std::filesystem::path folder = base;
    for (size_t start = 0; start < relative.size();) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        start = end + 1;
        std::string name(part);
        struct stat st {};
        if (::lstat((folder / name).c_str(), &st) != 0 && !FindIgnoringCase(folder, part, name)) return false;
        folder /= name;
        if (!actual.empty()) actual.push_back('/');
        actual += name;
    }
    return !actual.empty();
}

void LooseFileIndex::Clear() {
    std::lock_guard guard(m_lock);
    m_listings.clear();
}

bool LooseFileIndex::FindIgnoringCase(const std::filesystem::path& folder, std::string_view name, std::string& found) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::string key = VelmoraPack::LowerKey(name);
    std::lock_guard guard(m_lock);
    auto it = m_listings.find(folder.string());
    if (it == m_listings.end() || !SameTime(it->second.modified, st.st_mtim)) {
        Listing listing;
        listing.modified = st.st_mtim;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir) return false;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string entryName = entry->d_name;
            if (entryName == "." || entryName == "..") continue;
            auto [slot, added] = listing.byKey.emplace(VelmoraPack::LowerKey(entryName), entryName);
            // Entries arrive in no fixed order, so keeping the smaller name makes the choice
            // repeatable: "Icon.png" wins over "icon.png".
            if (!added && entryName < slot->second) slot->second = entryName;
        }
        const auto match = listing.byKey.find(key);
        const bool hit = match != listing.byKey.end();
        if (hit) found = match->second;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // A folder changed at second 100 is not kept at 102 but is at 103.
        if (now.tv_sec - st.st_mtim.tv_sec > kSettleSeconds) {
            m_listings[folder.string()] = std::move(listing);
        } else if (it != m_listings.end()) {
            m_listings.erase(it);
        }
        return hit;
    }
    const auto match = it->second.byKey.find(key);
    if (match == it->second.byKey.end()) return false;
    found = match->second;
    return true;
}

}  // namespace Velmora
