#pragma once
// Finds a loose file of a layer by a path whose letter case may differ from the file's, as pack
// entries are found: each component is taken as written when it exists, else matched ignoring ASCII
// letter case against its folder's entries (the smallest name wins when several match). Folder
// listings are kept while the folder is unchanged (same modification time, and that time not so
// recent that a change within the same clock tick could hide behind it). Safe from several threads.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Velmora {

class LooseFileIndex {
public:
    // The path under `base` in the file system's own letter case; false when no entry matches.
    // `relative` is a normalised relative path ('/'-separated, no "." or "..").
    bool Resolve(const std::filesystem::path& base, std::string_view relative, std::string& actual);
    void Clear();

private:
    struct Listing {
        timespec modified{};
        std::map<std::string, std::string> byKey;  // lower-case name -> the smallest name with it
    };
    bool FindIgnoringCase(const std::filesystem::path& folder, std::string_view name, std::string& found);

    std::mutex m_lock;
    std::unordered_map<std::string, Listing> m_listings;
};

}  // namespace Velmora
