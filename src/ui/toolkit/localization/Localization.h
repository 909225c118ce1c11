#pragma once
// Localization: the process-wide string table. Keys map to texts in several languages (a
// comma-separated table, one column a language) or in one (a key=value file); tables merge at run
// time, single keys are set or overridden from code. The chosen language is kept in the preference
// store under "Language" (default "English"). The first lookup loads the text asset "Localization"
// (or, failing that, the file of the current language). Selecting a language calls `onLocalize` and
// broadcasts "OnLocalize" to the UI roots through the installed host. Main thread only.
//
// Asset bytes above kMaxAssetBytes are refused with an error, as if the asset were missing, and so
// is a table that would make more than kMaxLanguages languages known.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "system/FormatArg.h"
#include "ui/toolkit/localization/LocalizationHost.h"

namespace VornicEngine {
class TextAsset;
}

class Localization {
public:
    using Dictionary = std::unordered_map<std::string, std::vector<std::string>>;
    // Replaces reading the built-in text assets: the asset name in, the file's bytes (or none) out.
    using LoadFunction = std::function<std::optional<std::string>(const std::string& path)>;

    static constexpr size_t kMaxAssetBytes = size_t{16} << 20;
    // At most this many languages are known at once: every key holds a text per language, so a
    // table (or a merge, or a language set from code) that would pass it is refused with an error.
    static constexpr size_t kMaxLanguages = 256;

    static inline LoadFunction loadFunction;
    // Called after a language is selected or a table arrives.
    static inline std::function<void()> onLocalize;
    static inline bool localizationHasBeenSet = false;

    // The host stays installed until replaced; null removes it.
    static void SetHost(const LocalizationHost* host) { s_host = host; }

    // The language names in column order (loading first when nothing was loaded); empty for none.
    static const std::vector<std::string>& knownLanguages();
    static const std::string& language();
    static void Setlanguage(const std::string& value);
    static const Dictionary& dictionary();
    static void Setdictionary(Dictionary value);
    static bool isActive() { return true; }

    // The text for the current language; none for an empty key or without any data.
    static std::optional<std::string> Get(const std::string& key);
    static std::optional<std::string> Localize(const std::string& key) { return Get(key); }
    // Get(key) with {0}, {1}... filled from the values.
    static std::string Format(const std::string& key, std::span<const System::FormatArg> values);
    static bool Exists(const std::string& key);
    static bool HasLanguage(const std::string& name);

    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& language, const std::string& key, const std::string& text);
    // An empty value removes the override.
    static void ReplaceKey(const std::string& key, const std::string& value);
    static void ClearReplacements() { mReplacement.clear(); }

    static void Load(const VornicEngine::TextAsset* asset);
    static void Set(const std::string& languageName, const std::vector<uint8_t>& bytes);
    static void Set(const std::string& languageName, std::map<std::string, std::string> table);
    static bool LoadCSV(const VornicEngine::TextAsset* asset, bool merge = false);
    static bool LoadCSV(std::string_view bytes, bool merge = false);

    // Forgets every table, override, language and hook: the state before the first use.
    static void Reset();

private:
    static bool LoadDictionary(std::string value);
    static bool LoadAndSelect(const std::string& value);
    static bool SelectLanguage(const std::string& language);
    static bool ReadCSV(std::optional<std::string_view> bytes, bool merge);
    static std::optional<std::string> ReadAsset(const std::string& name);
    static void StoreLanguage();
    static void Announce();
    static int32_t ColumnOf(const std::string& name);

    static inline const LocalizationHost* s_host = nullptr;
    static inline std::vector<std::string> mLanguages;
    static inline std::map<std::string, std::string> mOldDictionary;
    static inline Dictionary mDictionary;
    static inline std::map<std::string, std::string> mReplacement;
    static inline int32_t mLanguageIndex = -1;
    static inline std::string mLanguage;
    static inline bool mMerging = false;
};
