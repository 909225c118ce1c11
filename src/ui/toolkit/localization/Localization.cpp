/*
 * Finds the text for a key in the current language and loads, merges and switches the tables
 * behind it. mDictionary holds a row of texts per key with one column per entry of mLanguages,
 * while mOldDictionary holds the single text per key of a one-language table. The first query
 * loads data if localizationHasBeenSet is still false: LoadDictionary tries the shared table and
 * then a file named after the language. SelectLanguage picks the column, stores the choice and
 * announces it. Get then tries replacements, mDictionary and mOldDictionary in that order.
 */
#include "ui/toolkit/localization/Localization.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "system/Format.h"
#include "ui/toolkit/localization/ByteReader.h"

using VornicEngine::Debug;
using VornicEngine::PlayerPrefs;

namespace {

constexpr const char* kLanguageKey = "Language";

std::string StoredLanguage(const std::string& fallback) { return PlayerPrefs::GetString(kLanguageKey, fallback); }

}  // namespace

// ---- loading ----

std::optional<std::string> Localization::ReadAsset(const std::string& name) {
    std::optional<std::string> bytes;
    // A load hook replaces the resource lookup entirely: when it returns nothing, Resources is not
    // tried.
    if (loadFunction) {
        const LoadFunction load = loadFunction;  // the hook may replace itself
        bytes = load(name);
    } else if (Ref<VornicEngine::TextAsset> asset = VornicEngine::Resources::Load<VornicEngine::TextAsset>(name)) {
        bytes = asset->bytes();
    }
    // Oversized data is reported and treated like a missing asset, so callers need no size check
    // of their own.
    if (bytes && bytes->size() > kMaxAssetBytes) {
        Debug::LogError("Localization: the text asset \"" + name + "\" is " + std::to_string(bytes->size()) +
                        " bytes, more than the " + std::to_string(kMaxAssetBytes) + " a table may hold");
        return std::nullopt;
    }
    return bytes;
}

bool Localization::LoadDictionary(std::string value) {
    std::optional<std::string> bytes;
    // The shared table is requested once. On later calls bytes stays empty, ReadCSV refuses it at
    // once, and the work goes on with the file of the single language.
    if (!localizationHasBeenSet) {
        bytes = ReadAsset("Localization");
        // Set even when nothing was found, so queries do not ask for a missing asset again each
        // time.
        localizationHasBeenSet = true;
    }
    if (ReadCSV(bytes, false)) return true;
    if (value.empty()) value = mLanguage;
    if (value.empty()) return false;
    // Without a file of that language, bytes read above (a table without a usable header) are
    // read as one.
    if (std::optional<std::string> own = ReadAsset(value)) bytes = std::move(own);
    if (!bytes) return false;
    // This also makes the language current, stores it and announces it.
    Set(value, std::vector<uint8_t>(bytes->begin(), bytes->end()));
    return true;
}

bool Localization::LoadAndSelect(const std::string& value) {
    if (!value.empty()) {
        // Loading is needed only while there is no multi-language table. If LoadDictionary finds
        // just a one-language file, mDictionary stays empty, SelectLanguage fails, and the filled
        // mOldDictionary below makes the call succeed.
        if (mDictionary.empty() && !LoadDictionary(value)) return false;
        if (SelectLanguage(value)) return true;
    }
    if (!mOldDictionary.empty()) return true;
    mOldDictionary.clear();
    mDictionary.clear();
    // Only an empty name removes the stored choice; a name that could not be selected leaves the
    // store alone.
    if (value.empty()) {
        try {
            PlayerPrefs::DeleteKey(kLanguageKey);
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("Localization: the language could not be cleared: ") + e.what());
        }
    }
    return false;
}

// Gives the position in mLanguages, which is also the column in each row of mDictionary, or -1 for
// an unknown language.
int32_t Localization::ColumnOf(const std::string& name) {
    const auto at = std::find(mLanguages.begin(), mLanguages.end(), name);
    return at == mLanguages.end() ? -1 : static_cast<int32_t>(at - mLanguages.begin());
}

void Localization::StoreLanguage() {
    // The choice still holds for this run when the store cannot be written.
    try {
        PlayerPrefs::SetString(kLanguageKey, mLanguage);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Localization: the language could not be stored: ") + e.what());
    }
}

// The callback runs before the broadcast, so what it changes is already in place when the host's
// receivers are told.
void Localization::Announce() {
    if (onLocalize) {
        const std::function<void()> callback = onLocalize;  // it may replace itself
        callback();
    }
    if (s_host != nullptr) s_host->Broadcast("OnLocalize");
}

bool Localization::SelectLanguage(const std::string& language) {
    // Dropped first, so that after a failed selection Get looks the column up again instead of
    // using the old one.
    mLanguageIndex = -1;
    if (mDictionary.empty()) return false;
    const int32_t column = ColumnOf(language);
    if (column < 0) return false;
    // The one-language table goes only once the column is known; a failed selection must keep it,
    // since LoadAndSelect counts it as success. Index and name are set before Announce, so
    // listeners that call Get already receive the new language.
    mOldDictionary.clear();
    mLanguageIndex = column;
    mLanguage = language;
    StoreLanguage();
    Announce();
    return true;
}

bool Localization::LoadCSV(const VornicEngine::TextAsset* asset, bool merge) {
    if (asset == nullptr) return false;
    return LoadCSV(asset->bytes(), merge);
}

bool Localization::LoadCSV(std::string_view bytes, bool merge) { return ReadCSV(bytes, merge); }

bool Localization::ReadCSV(std::optional<std::string_view> bytes, bool merge) {
    if (!bytes) return false;
    if (bytes->size() > kMaxAssetBytes) {
        Debug::LogError("Localization: a table of " + std::to_string(bytes->size()) + " bytes is more than the " +
                        std::to_string(kMaxAssetBytes) + " a table may hold");
        return false;
    }
    ByteReader reader(*bytes);
    std::optional<std::vector<std::string>> header = reader.ReadCSV();
    // A usable header has the key column and at least one language. The check comes before any
    // change, so a refused table leaves the present one as it was.
    if (!header || header->size() < 2) return false;
    header->erase(header->begin());
    const std::vector<std::string>& headerLanguages = *header;

    // With no language chosen yet, the table is taken as a fresh start, which leads to the stored
    // language being read below.
    if (mLanguage.empty()) localizationHasBeenSet = false;
    // mMerging is true while onLocalize runs from this method, so tables loaded by that callback
    // are added even when it did not ask for a merge.
    const bool merging = localizationHasBeenSet && (merge || mMerging) && !mLanguages.empty();
    if (merging) {
        for (const std::string& lang : headerLanguages) {
            if (ColumnOf(lang) >= 0) continue;
            mLanguages.push_back(lang);
            // Existing rows get the first language's text in the new column, so every row keeps
            // one entry per language.
            for (auto& [key, texts] : mDictionary) texts.push_back(texts.empty() ? std::string() : texts[0]);
        }
    } else {
        mDictionary.clear();
        mLanguages = headerLanguages;
        if (!localizationHasBeenSet) {
            // The first language of the header is the fallback when nothing is stored. A stored
            // name missing from the header gives index -1, which Get resolves later.
            mLanguage = StoredLanguage(mLanguages[0]);
            localizationHasBeenSet = true;
        }
        mLanguageIndex = ColumnOf(mLanguage);
    }

    // The column of every header field among all known languages.
    std::vector<size_t> columns;
    columns.reserve(headerLanguages.size());
    // Each name is found, because missing ones were added above or the list is the header itself.
    // With English and French known and a header of French and German, the columns are 1 and 2.
    for (const std::string& lang : headerLanguages) columns.push_back(static_cast<size_t>(ColumnOf(lang)));

    while (std::optional<std::vector<std::string>> fields = reader.ReadCSV()) {
        if (fields->size() < 2 || (*fields)[0].empty()) continue;
        const std::string& key = (*fields)[0];
        if (merging) {
            std::vector<std::string>& texts = mDictionary[key];
            // Gives a new key empty texts for the languages this table does not have. Fields
            // beyond the header's columns are ignored by the loop below.
            texts.resize(mLanguages.size());
            for (size_t i = 1; i < fields->size() && i - 1 < columns.size(); ++i) texts[columns[i - 1]] = (*fields)[i];
        } else {
            // A short row leaves the languages it does not reach empty; lookups fall back to the first.
            std::vector<std::string> texts(mLanguages.size());
            for (size_t i = 1; i < fields->size() && i - 1 < texts.size(); ++i) texts[i - 1] = (*fields)[i];
            // A key that appears twice keeps its last row.
            const auto [at, added] = mDictionary.insert_or_assign(key, std::move(texts));
            if (!added) Debug::LogWarning("Localization key '" + key + "' is already present");
        }
    }

    if (!mMerging && onLocalize) {
        mMerging = true;
        // The callback is taken out while it runs, and mMerging stops nested reads from calling
        // one. It is put back afterwards unless it has installed a successor.
        std::function<void()> callback = std::move(onLocalize);
        onLocalize = nullptr;
        callback();
        if (!onLocalize) onLocalize = std::move(callback);
        mMerging = false;
    }
    return true;
}

// ---- tables set from code ----

void Localization::Load(const VornicEngine::TextAsset* asset) {
    if (asset == nullptr) return;
    const std::string& bytes = asset->bytes();
    // The asset's name becomes the language name, so it should match the name by which the
    // language is selected.
    Set(asset->name(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void Localization::Set(const std::string& languageName, const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kMaxAssetBytes) {
        Debug::LogError("Localization: a table of " + std::to_string(bytes.size()) + " bytes is more than the " +
                        std::to_string(kMaxAssetBytes) + " a table may hold");
        return;
    }
    ByteReader reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    Set(languageName, reader.ReadDictionary());
}

void Localization::Set(const std::string& languageName, std::map<std::string, std::string> table) {
    mLanguage = languageName;
    StoreLanguage();
    // Everything is in place before Announce, so listeners already read from the new table.
    // mLanguages shrinks to this one name, and the index of -1 makes Get look up its column on the
    // next query.
    mOldDictionary = std::move(table);
    localizationHasBeenSet = true;
    mLanguageIndex = -1;
    mLanguages = {languageName};
    Announce();
}

// Get reads this table after mDictionary, so a text set here shows only for keys that mDictionary
// lacks. Nothing is announced.
void Localization::Set(const std::string& key, const std::string& value) { mOldDictionary[key] = value; }

void Localization::Set(const std::string& language, const std::string& key, const std::string& text) {
    // knownLanguages loads the tables first if needed, so the edit lands on the loaded data. If
    // there is still no language, this one becomes the first column.
    if (knownLanguages().empty()) mLanguages = {language};
    int32_t column = ColumnOf(language);
    if (column < 0) {
        mLanguages.push_back(language);
        for (auto& [k, texts] : mDictionary) texts.push_back(texts.empty() ? std::string() : texts[0]);
        column = static_cast<int32_t>(mLanguages.size()) - 1;
    }
    auto found = mDictionary.find(key);
    if (found == mDictionary.end()) {
        std::vector<std::string> texts(mLanguages.size());
        // A new key also gets the text in the first column, which Get falls back to. With English
        // and French known, a new French text "Salut" is returned for English too until English is
        // set.
        texts[0] = text;
        found = mDictionary.emplace(key, std::move(texts)).first;
    }
    std::vector<std::string>& texts = found->second;
    // Rows handed over through Setdictionary may be shorter than the language list, so the row is
    // widened before the column is written.
    if (texts.size() < mLanguages.size()) texts.resize(mLanguages.size());
    texts[static_cast<size_t>(column)] = text;
}

void Localization::ReplaceKey(const std::string& key, const std::string& value) {
    // An empty value removes the replacement. One that is set wins over the tables in every
    // language.
    if (value.empty()) {
        mReplacement.erase(key);
    } else {
        mReplacement[key] = value;
    }
}

// ---- queries ----

const std::vector<std::string>& Localization::knownLanguages() {
    if (!localizationHasBeenSet) LoadDictionary(StoredLanguage("English"));
    return mLanguages;
}

const std::string& Localization::language() {
    if (mLanguage.empty()) {
        // The name is filled in before loading, since SelectLanguage and the loaders work from it.
        mLanguage = StoredLanguage("English");
        LoadAndSelect(mLanguage);
    }
    return mLanguage;
}

void Localization::Setlanguage(const std::string& value) {
    if (mLanguage == value) return;
    // Set before loading, because ReadCSV would take the stored language if it found the name
    // empty.
    mLanguage = value;
    LoadAndSelect(value);
}

const Localization::Dictionary& Localization::dictionary() {
    if (!localizationHasBeenSet) LoadDictionary(StoredLanguage("English"));
    return mDictionary;
}

void Localization::Setdictionary(Dictionary value) {
    // Marks the data as present, so later queries do not load over it. mLanguages is left
    // unchanged, and the rows must follow its column order.
    mDictionary = std::move(value);
    localizationHasBeenSet = true;
}

// Answers from the languages known so far and does not start a load.
bool Localization::HasLanguage(const std::string& name) { return ColumnOf(name) >= 0; }

std::optional<std::string> Localization::Get(const std::string& key) {
    if (key.empty()) return std::nullopt;
    if (!localizationHasBeenSet) LoadDictionary(StoredLanguage("English"));
    if (mLanguages.empty()) {
        Debug::LogError("No localization data present");
        return std::nullopt;
    }
    // A copy, since the fallback below overwrites mLanguage and the warning has to name the
    // language that was asked for. The call may also load and select.
    const std::string requested = language();
    if (mLanguageIndex == -1) mLanguageIndex = ColumnOf(requested);
    // An unknown language switches to the first column for good, so the warning is not repeated on
    // every lookup.
    if (mLanguageIndex == -1) {
        mLanguageIndex = 0;
        mLanguage = mLanguages[0];
        Debug::LogWarning("Language not found: " + requested);
    }
    const size_t column = static_cast<size_t>(mLanguageIndex);

    const LocalizationHost::Scheme scheme =
        s_host != nullptr ? s_host->currentScheme() : LocalizationHost::Scheme::Mouse;
    if (scheme != LocalizationHost::Scheme::Mouse) {
        // For the key "Jump" this looks for "Jump Controller" or "Jump Mobile" first and falls
        // through to the plain key when there is none.
        const std::string variant = key + (scheme == LocalizationHost::Scheme::Controller ? " Controller" : " Mobile");
        if (auto r = mReplacement.find(variant); r != mReplacement.end()) return r->second;
        if (auto d = mDictionary.find(variant); d != mDictionary.end() && column < d->second.size()) {
            return d->second[column];
        }
        if (auto o = mOldDictionary.find(variant); o != mOldDictionary.end()) return o->second;
    }
    if (auto r = mReplacement.find(key); r != mReplacement.end()) return r->second;
    if (auto d = mDictionary.find(key); d != mDictionary.end()) {
        const std::vector<std::string>& texts = d->second;
        // A missing or empty text falls back to the first language, so a partly translated table
        // still shows words.
        if (column < texts.size() && !texts[column].empty()) return texts[column];
        return texts.empty() ? std::string() : texts[0];
    }
    if (auto o = mOldDictionary.find(key); o != mOldDictionary.end()) return o->second;
    // An unknown key is returned as its own text, so callers cannot tell it from a found one;
    // Exists can.
    return key;
}

std::string Localization::Format(const std::string& key, std::span<const System::FormatArg> values) {
    // An empty key gives no text and is formatted as an empty string.
    return System::Format::Composite(Get(key).value_or(std::string()), values);
}

bool Localization::Exists(const std::string& key) {
    if (!localizationHasBeenSet) Setlanguage(StoredLanguage("English"));
    // A key that has only a Mobile text also counts as existing.
    const std::string mobile = key + " Mobile";
    return mDictionary.count(mobile) != 0 || mOldDictionary.count(mobile) != 0 || mDictionary.count(key) != 0 ||
           mOldDictionary.count(key) != 0;
}

// Returns to the unloaded state, so the next query loads again, now through Resources because the
// hook is gone. The host and the stored language are kept.
void Localization::Reset() {
    loadFunction = nullptr;
    onLocalize = nullptr;
    localizationHasBeenSet = false;
    mLanguages.clear();
    mOldDictionary.clear();
    mDictionary.clear();
    mReplacement.clear();
    mLanguageIndex = -1;
    mLanguage.clear();
    mMerging = false;
}
