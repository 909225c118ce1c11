#pragma once
// VornicEngine::PlayerPrefs: the application's key-value preference store (strings, integers and
// floats by key). The entries live in one file, "PlayerPrefs.json" in the persistent data path,
// read on first use and after the path changes. Every change is written at once: the new content
// goes to a temporary file beside it that then replaces the old one by rename, so a failed or
// interrupted write leaves the previous file whole. A write that fails raises an IOException and
// leaves the entries as they were. An unreadable file is logged once and read as empty; it stays
// on disk until the next successful write replaces it.

#include <cstdint>
#include <string>

namespace VornicEngine {

class PlayerPrefs {
public:
    // The file's name inside Application::persistentDataPath().
    static constexpr const char* kFileName = "PlayerPrefs.json";

    // A key holding another kind reads as the default, as a missing key does.
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Each replaces what the key held, of any kind, and writes the file.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);  // NaN and infinities are kept as they are
    static bool HasKey(const std::string& key);
    // Writes the file only when the key was there.
    static void DeleteKey(const std::string& key);
};

}  // namespace VornicEngine
