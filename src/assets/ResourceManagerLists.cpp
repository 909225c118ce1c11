// ResourceManager: the mini-package lists, the loaded-resource and dependency dumps, the load log
// and the printouts.
#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "system/Exception.h"
#include "system/Format.h"
#include "system/IO/AtomicFile.h"

namespace AssetUtility {

using VornicEngine::Debug;

namespace {

// Adds every text of the root's "reslist"; what was added before a failure stays.
void ReadResList(const std::string& jsonText, std::set<std::string>& set) {
    // A parse error, a missing list or an entry that is not text is logged and not passed on. From
    // ["a", 5, "b"] only "a" is added, as the loop stops at the 5.
    try {
        const nlohmann::json root = nlohmann::json::parse(jsonText);
        const nlohmann::json& list = root.at("reslist");
        for (size_t i = 0; i < list.size(); ++i) set.insert(list.at(i).get<std::string>());
    } catch (const std::exception& e) {
        Debug::LogException(System::FormatException(std::string("resource list: ") + e.what()));
    }
}

// Through the atomic writer: a link or a file planted at the dump's name is replaced, never written
// through. A dump is a report, so it is not flushed to disk.
void WriteText(const std::string& file, const std::string& text) {
    System::IO::AtomicFile::Write(file, text, System::IO::AtomicFile::Flush::No);
}

// In seconds; the log lines multiply differences by 1000 to print milliseconds.
double Now() { return VornicEngine::ClockService::RealtimeSinceStartup(); }

}  // namespace

// The old set goes first, so a text that cannot be parsed leaves it empty.
void ResourceManager::LoadMiniPackResPathSet(const std::string& jsonText) {
    m_miniPackResPathSet.clear();
    ReadResList(jsonText, m_miniPackResPathSet);
}

// Adds to the set without clearing it, so it has to run after LoadMiniPackResPathSet, which would
// drop these paths again.
void ResourceManager::LoadMiniPackAdditionalResPathSet(const std::string& jsonText) {
    ReadResList(jsonText, m_miniPackResPathSet);
}

// Writes the layout ReadResList reads, one path per line. An empty list gives a valid empty array.
std::string ResourceManager::ResListText(const std::vector<std::string>& paths) {
    // Each path goes through the JSON writer, so quotes, backslashes and control characters in a
    // path still give valid JSON.
    std::string text = "{\"reslist\":[\n";
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) text += ",\n";
        // With the `replace` handler, bytes that are not valid UTF-8 become the replacement
        // character; the default handler would throw.
        text += "    " + nlohmann::json(paths[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += "\n]}";
    return text;
}

void ResourceManager::DumpLoadedRes() {
    WriteText(ResourceLoader::AssetsPath() + "/res_loaded.json",
              ResListText(std::vector<std::string>(m_loadedResPathSet.begin(), m_loadedResPathSet.end())));
}

// `from` is the index where the cycle starts: for the chain a, b, c with `from` 1 and `again` b,
// the text ends in "b -> c -> b".
std::string ResourceManager::CycleText(const std::vector<std::string>& chain, size_t from, const std::string& again) {
    std::string text = "dependency cycle: ";
    for (size_t i = from; i < chain.size(); ++i) text += chain[i] + " -> ";
    return text + again;
}

// Each dependency, then every dependency of it, each logged as "depInner:" (also one found before);
// `chain` holds the bundles being walked, so a bundle that depends on one of them ends that branch.
std::vector<std::string> ResourceManager::CollectDepends(const std::string& path, std::vector<std::string>& chain) {
    static constexpr size_t kMaxChain = 64;
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    // Keeps the order of first discovery and drops repeats within this call. Each nested call has
    // its own `seen`, so a bundle shared by two parents is walked under both.
    const auto add = [&](const std::string& p) {
        if (seen.insert(p).second) result.push_back(p);
    };
    // The chain holds unified paths and is compared with unified paths, so another spelling of the
    // same bundle is still recognised.
    chain.push_back(UnifyPath(path));
    for (const std::string& dep : ResourceLoader::GetResDepends(path)) {
        // Added before the cycle test, so an entry that closes a cycle is still reported: for a ->
        // b -> a, the result for a is b, a.
        add(dep);
        const auto again = std::find(chain.begin(), chain.end(), UnifyPath(dep));
        if (again != chain.end()) {
            Debug::LogError(CycleText(chain, static_cast<size_t>(again - chain.begin()), UnifyPath(dep)));
            continue;
        }
        // The dependency itself stays in the result; only what lies below it is left out.
        if (chain.size() >= kMaxChain) {
            Debug::LogError("dependency chain too deep at " + dep);
            continue;
        }
        for (const std::string& inner : CollectDepends(dep, chain)) {
            add(inner);
            // A deep dependency is logged again at each level it is passed up through.
            Debug::Log("depInner:" + inner);
        }
    }
    // Without this, a bundle already finished under one parent would look like a cycle when a
    // sibling depends on it.
    chain.pop_back();
    return result;
}

std::vector<std::string> ResourceManager::GetResDepends(const std::string& path) {
    std::vector<std::string> chain;
    return CollectDepends(path, chain);
}

// The list starts with the bundle itself. Only the last part of the path names the file:
// "ui/common/a.ab" is written to "a.ab.json" directly under the assets path.
void ResourceManager::DumpResDepends(const std::string& path) {
    std::vector<std::string> entries{UnifyPath(path)};
    for (const std::string& p : GetResDepends(path)) entries.push_back(UnifyPath(p));
    const std::string fileName = std::filesystem::path(path).filename().string();
    WriteText(ResourceLoader::AssetsPath() + "/" + fileName + ".json", ResListText(entries));
}

// Does not look at `m_bEnableLog`; callers test it first, which also saves them building the text.
void ResourceManager::Log(const std::string& text) {
    const std::string line = System::Format::String("F{0}: {1}", VornicEngine::Time::frameCount(), text);
    m_logs << line << "\n";
    if (m_bPrintLog) Debug::Log(line);
}

// Nothing is put between `what` and `path`, so `what` must end with its own separator.
void ResourceManager::LogTimed(const std::string& what, const std::string& path) {
    if (m_bEnableLog) Log(what + path + "@ " + System::Format::String("{0}", Now()));
}

// Printing can be switched at any time. The log and its totals change only when `bEnable` differs
// from the current state, so a repeated call neither wipes the log nor writes the totals twice.
void ResourceManager::EnableLog(bool bEnable, bool bPrint) {
    m_bPrintLog = bPrint;
    if (bEnable == m_bEnableLog) return;
    m_bEnableLog = bEnable;
    if (bEnable) {
        // `str` empties the text, while `clear` only resets the stream's error flags; both are
        // needed for a fresh start.
        m_logs.str({});
        m_logs.clear();
        m_logs << "===========Reslog==========\n";
        m_totalAsyncLoadTime = 0.0f;
        m_totalLoadTime = 0.0f;
        m_totalCreateFromMemoryImmediateEndTime = 0.0f;
        // Below zero means that no start time is set, which LogAsyncLoadFinish reports as
        // "(cached)".
        m_lastAsyncLoadBeginTime = -1.0f;
    } else {
        // The totals go straight into the stream without a frame number and are not printed. The
        // text stays there until logging is next enabled.
        m_logs << System::Format::String("total load time: {0} ms", m_totalLoadTime * 1000.0f) << "\n";
        m_logs << System::Format::String("total async load time: {0} ms", m_totalAsyncLoadTime * 1000.0f) << "\n";
        m_logs << System::Format::String("total CreateFromMemoryImmediate time: {0} ms",
                                         m_totalCreateFromMemoryImmediateEndTime * 1000.0f)
               << "\n";
    }
}

// Despite its name, the field holds the moment the step began. There is only one, so a second
// begin before the end overwrites the first.
void ResourceManager::LogCreateFromMemoryImmediateBegin() {
    if (m_bEnableLog) m_lastCreateFromMemoryImmediateEndTime = static_cast<float>(Now());
}

void ResourceManager::LogCreateFromMemoryImmediateEnd(const std::string& path) {
    if (!m_bEnableLog) return;
    const float elapsed = static_cast<float>(Now()) - m_lastCreateFromMemoryImmediateEndTime;
    m_totalCreateFromMemoryImmediateEndTime += elapsed;
    Log(System::Format::String("CreateFromMemoryImmediate: {0} @ {1} ms", path, elapsed * 1000.0f));
}

void ResourceManager::LogAsyncLoadFinish(const std::string& path) {
    if (!m_bEnableLog) return;
    if (m_lastAsyncLoadBeginTime < 0.0f) {
        Log(System::Format::String("AsyncLoad: {0} (cached)", path));
    } else {
        const float elapsed = static_cast<float>(Now()) - m_lastAsyncLoadBeginTime;
        m_totalAsyncLoadTime += elapsed;
        Log(System::Format::String("AsyncLoad: {0} @ {1} ms", path, elapsed * 1000.0f));
    }
}

void ResourceManager::PrintAllResources() {
    std::string lines;
    for (const auto& [path, record] : Instance().m_assetCacheMap) {
        if (record->HasLoadedBundle()) lines += path + "\n";
    }
    Debug::LogWarning("Cached Bundle: \n" + lines);
}

// Records refer to their assets weakly, so only assets still alive are listed, whether or not
// their bundle is loaded.
void ResourceManager::PrintAllAsset() {
    std::string lines;
    for (const auto& [path, record] : Instance().m_assetCacheMap) {
        if (record->Asset()) lines += path + "\n";
    }
    Debug::LogWarning("Cached Asset: \n" + lines);
}

// An empty predicate gives 0. The predicate runs while the map is being walked, so it must not
// load or unload resources.
int32_t ResourceManager::GetResourceCacheCount(const std::function<bool(const Asset&)>& predicate) {
    int32_t count = 0;
    for (const auto& [path, record] : Instance().m_assetCacheMap) {
        Asset asset = record->Asset();
        if (asset && predicate && predicate(asset)) ++count;
    }
    return count;
}

}  // namespace AssetUtility
