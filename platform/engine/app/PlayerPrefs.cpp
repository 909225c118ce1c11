/*
 * Keeps preferences as a map from key to string, int32 or float, held in memory by one
 * process-wide Store and mirrored to a JSON file. The static methods at the end forward to that
 * Store, whose public methods each take its mutex. Reads go through Current, which loads the file
 * when needed. Changes are made on a copy of the map, passed to Write, and moved into m_entries
 * only once the file has been replaced. Serialize and Parse translate between the map and the JSON
 * text.
 */
#include "engine/app/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::string, int32_t, float>;
using Entries = std::map<std::string, Value>;

// Entries are {"key": {"string": "..."}}, {"key": {"int": 5}} or {"key": {"float": 1.5}}; a float
// that JSON cannot hold as a number is written as "NaN", "Infinity" or "-Infinity".
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Accepts what FloatToJson writes, a number or one of the three words. For anything else it
// returns false with value untouched, and Parse leaves the entry out.
bool FloatFromJson(const nlohmann::json& json, float& value) {
    if (json.is_number()) {
        value = json.get<float>();
        return true;
    }
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    if (text == "NaN")
        value = std::nanf("");
    else if (text == "Infinity")
        value = INFINITY;
    else if (text == "-Infinity")
        value = -INFINITY;
    else
        return false;
    return true;
}

std::string Serialize(const Entries& entries) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        // The inner key records the kind, so an int 5 and a float 5 are still told apart when
        // Parse reads them back.
        if (const auto* text = std::get_if<std::string>(&value))
            root[key] = {{"string", *text}};
        else if (const auto* number = std::get_if<int32_t>(&value))
            root[key] = {{"int", *number}};
        else
            root[key] = {{"float", FloatToJson(std::get<float>(value))}};
    }
    // Invalid UTF-8 in a key or a value is replaced rather than refused.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Entries Parse(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that could not be opened, or an empty one, gives the parser no input, which it
    // reports by throwing; Current catches that.
    const nlohmann::json root = nlohmann::json::parse(in);
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    Entries entries;
    for (const auto& [key, record] : root.items()) {
        // A record that does not fit is skipped by itself and the rest still load. It is then
        // absent from the map, so the next successful write drops it from the file.
        if (!record.is_object() || record.size() != 1) continue;
        if (const auto text = record.find("string"); text != record.end() && text->is_string()) {
            entries[key] = text->get<std::string>();
        } else if (const auto number = record.find("int"); number != record.end() && number->is_number_integer()) {
            const auto wide = number->get<int64_t>();
            // The number is taken as 64 bits first so the range test sees it before narrowing:
            // 2147483648 is left out instead of becoming a negative int32.
            if (wide >= INT32_MIN && wide <= INT32_MAX) entries[key] = static_cast<int32_t>(wide);
        } else if (const auto real = record.find("float"); real != record.end()) {
            float value = 0.0f;
            if (FloatFromJson(*real, value)) entries[key] = value;
        }
    }
    return entries;
}

class Store {
public:
    template <typename T>
    T Get(const std::string& key, T defaultValue) {
        std::lock_guard lock(m_mutex);
        const Entries& entries = Current();
        const auto found = entries.find(key);
        if (found == entries.end()) return defaultValue;
        // Nothing is converted between kinds: a key stored as int 5 and read as a float gives null
        // here. The value is copied out while the lock is still held, because entries refers to
        // m_entries itself.
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }

    bool Has(const std::string& key) {
        std::lock_guard lock(m_mutex);
        return Current().contains(key);
    }

    void Set(const std::string& key, Value value) {
        std::lock_guard lock(m_mutex);
        // Current has to run before Write, since it also sets the m_folder that Write uses. Write
        // throws on failure, so the move below is reached only when the file already holds the new
        // content.
        Entries changed = Current();
        changed[key] = std::move(value);
        Write(changed);
        m_entries = std::move(changed);
    }

    void Delete(const std::string& key) {
        std::lock_guard lock(m_mutex);
        if (!Current().contains(key)) return;
        // Current has just brought m_entries up to date under this same lock, so it can be copied
        // directly.
        Entries changed = m_entries;
        changed.erase(key);
        Write(changed);
        m_entries = std::move(changed);
    }

private:
    // The entries of the file in the persistent data path as it stands now; read again when the
    // path has changed since the last read.
    const Entries& Current() {
        // Callers hold m_mutex, both for this call and for as long as they use the returned
        // reference.
        const std::string& folder = Application::persistentDataPath();
        if (m_loaded && folder == m_folder) return m_entries;
        m_folder = folder;
        // Set before the read, so a missing or unreadable file is not tried again on every call;
        // only a different folder starts another read.
        m_loaded = true;
        m_entries.clear();
        if (folder.empty()) return m_entries;
        const fs::path file = fs::path(folder) / PlayerPrefs::kFileName;
        std::error_code error;
        // With the error_code form a failed lookup counts as no file instead of throwing.
        if (!fs::exists(file, error)) return m_entries;
        try {
            // Parse fills a map of its own, so if it throws, m_entries stays empty as cleared
            // above.
            m_entries = Parse(file);
        } catch (const std::exception& e) {
            Debug::LogError("PlayerPrefs: unreadable preference file " + file.string() + ": " + e.what());
        }
        return m_entries;
    }

    void Write(const Entries& entries) const {
        // Without a path a read simply finds nothing, but a change has nowhere to go and is
        // refused.
        if (m_folder.empty()) throw System::IO::IOException("PlayerPrefs: no persistent data path is set");
        const fs::path file = fs::path(m_folder) / PlayerPrefs::kFileName;
        // Placed in the same folder so the rename stays within one file system, which it needs to
        // replace the file in a single step.
        const fs::path temporary = fs::path(m_folder) / (std::string(PlayerPrefs::kFileName) + ".tmp");
        const std::string text = Serialize(entries);
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Closing first flushes the last buffered bytes, so the test below also sees an error
            // from that flush, as well as a file that never opened.
            out.close();
            if (!out) {
                std::error_code ignored;
                fs::remove(temporary, ignored);
                throw System::IO::IOException("PlayerPrefs: failed to write " + temporary.string());
            }
        }
        std::error_code error;
        fs::rename(temporary, file, error);
        if (error) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw System::IO::IOException("PlayerPrefs: failed to replace " + file.string() + ": " + error.message());
        }
    }

    std::mutex m_mutex;
    std::string m_folder;
    bool m_loaded = false;
    Entries m_entries;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return TheStore().Get<std::string>(key, defaultValue);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return TheStore().Get<int32_t>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return TheStore().Get<float>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { TheStore().Set(key, value); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { TheStore().Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { TheStore().Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().Has(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().Delete(key); }

}  // namespace VornicEngine
