/*
 * Turns a bundle file into an engine bundle plus its application header and passes both to a
 * callback. An asynchronous request first looks for a cached pair of files, the bare bundle and
 * its ".dep" header. Failing that, it reads the file here or on the worker, and ContinueAfterRead
 * then caches it, creates it at once or creates it step by step. Engine work from this route goes
 * through the task queue, while LoadAssetBundleImmediate skips both queue and cache. The creating
 * functions expect the stream to stand just past the header.
 */
#include "assets/ResourceLoader.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "assets/FileLoader.h"
#include "assets/ResourceManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/FileStream.h"
#include "system/IO/SafePath.h"

namespace AssetUtility {

using VornicEngine::AssetBundle;
using VornicEngine::Debug;

namespace {

// A function-local static is built on first use, so the provider can be set during static
// initialisation elsewhere.
std::function<std::string()>& AssetsPathProvider() {
    static std::function<std::string()> provider;
    return provider;
}

// Reads what is left of the stream into a new array and closes the stream.
std::vector<uint8_t> ReadRest(AFileStream& stream) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Length() - stream.Position()));
    size_t got = 0;
    // One Read may deliver less than asked for, so reading goes on until the array is full.
    while (got < bytes.size()) {
        const int32_t n = stream.Read(std::span(bytes).subspan(got));
        if (n <= 0) throw System::IO::EndOfStreamException("bundle file ended early");
        got += static_cast<size_t>(n);
    }
    stream.Close();
    return bytes;
}

// Where the engine reads a stored bundle: the pack (or loose file) at the bundle's first byte.
std::pair<std::string, uint64_t> FileAndOffset(AFileStream& stream) {
    // Both values are taken before the stream closes. An entry that begins at 4096 in its pack and
    // has a 60-byte header gives offset 4156.
    std::pair<std::string, uint64_t> at{stream.FileName().value_or(std::string()),
                                        static_cast<uint64_t>(stream.FileOffset() + stream.Position())};
    stream.Close();
    return at;
}

}  // namespace

void ResourceLoader::SetAssetsPathProvider(std::function<std::string()> provider) {
    AssetsPathProvider() = std::move(provider);
}

std::string ResourceLoader::AssetsPath() {
    if (AssetsPathProvider()) return AssetsPathProvider()();
    return VornicEngine::Application::persistentDataPath();
}

const std::string& ResourceLoader::CachePath() {
    // The path is computed once and kept. A provider set afterwards takes effect only when
    // ResetCachePath has emptied it.
    if (m_CachePath.empty()) m_CachePath = AssetsPath() + "/cache/";
    return m_CachePath;
}

void ResourceLoader::ResetCachePath() { m_CachePath.clear(); }

std::string ResourceLoader::GetCacheFileAbsPath(const std::string& srcpath) {
    std::filesystem::path joined;
    // TryJoin reports failure as a non-empty text. The empty path returned then tells callers to
    // go without the cache.
    const std::string error = System::IO::SafePath::TryJoin(CachePath(), srcpath, joined);
    if (!error.empty()) {
        Debug::LogError("ResourceLoader: cache path refused: " + error);
        return {};
    }
    return joined.string();
}

std::string ResourceLoader::CacheFileWithSuffix(const std::string& file, const std::string& suffix) {
    // The suffixed name is checked from the cache root again: a link named like the header or a
    // temporary file must not lead a read or a write out of the cache.
    const std::string& root = CachePath();
    // The root itself is refused too, because at least one character must follow it.
    if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0) {
        Debug::LogError("ResourceLoader: cache path refused: '" + file + "' is not under " + root);
        return {};
    }
    // With root "/data/cache/", the file "/data/cache/ui/a" and suffix ".dep" are checked again as
    // "ui/a.dep".
    return GetCacheFileAbsPath(file.substr(root.size()) + suffix);
}

float ResourceLoader::LoadTimeLimit() { return GetTaskQueue().ActionTimeLimit(); }
void ResourceLoader::SetLoadTimeLimit(float seconds) { GetTaskQueue().SetActionTimeLimit(seconds); }

AssetTaskQueue& ResourceLoader::GetTaskQueue() {
    if (!m_taskQueue) m_taskQueue = AssetTaskQueue::Make("ResourceLoader");
    // CheckInit may create a scene object, so this function belongs to the main thread.
    m_taskQueue->CheckInit();
    return *m_taskQueue;
}

Ref<AFileStream> ResourceLoader::LoadFile(const std::string& path) {
    Ref<AFileStream> stream = FileLoader::LoadFile(path);
    if (!stream) Debug::LogWarning("Failed to LoadFile: " + path);
    return stream;
}

bool ResourceLoader::ShouldCreateImmediate(AFileStream& stream, bool createImmediate) {
    // The length compared is that of the whole file, header included, and a file exactly at the
    // threshold is not created at once.
    return createImmediate || (EnableCreateImmidiateThreshold && stream.Length() < m_CreateImmidiateThreshold);
}

void ResourceLoader::AsyncLoadAssetBundle(const std::string& path, bool syncIO, bool createImmediate,
                                          OnFinish onFinish) {
    // The queue is fetched here, on the main thread, because the worker's callback must not run
    // CheckInit. That callback keeps a reference, so the queue has to outlive pending reads.
    AssetTaskQueue& queue = GetTaskQueue();
    std::string sep = GetCacheFileAbsPath(path);
    const std::string dep = sep.empty() ? std::string() : CacheFileWithSuffix(sep, ".dep");
    // The two cache paths are usable only as a pair, so a refused ".dep" name gives up the bundle
    // path as well.
    if (dep.empty()) sep.clear();
    // Both halves must exist. A single one left by an interrupted save is ignored and the source
    // file is read again.
    if (!sep.empty() && std::filesystem::exists(sep) && std::filesystem::exists(dep)) {
        queue.AddActionInMainThread([sep, dep, onFinish] { LoadAssetBundleFromSepFile(sep, dep, onFinish); });
        return;
    }
    if (!syncIO) {
        // Runs on the worker: only the queue's InSubThread adds reach the main thread.
        FileLoader::AsyncLoadFile(path, [&queue, path, sep, dep, createImmediate, onFinish](Ref<AFileStream> stream) {
            ContinueAfterRead(queue, std::move(stream), path, sep, dep, createImmediate, onFinish, true);
        });
        return;
    }
    ContinueAfterRead(queue, LoadFile(path), path, sep, dep, createImmediate, onFinish, false);
}

// The step after the bundle file was read: the separate-file cache, creation at once, or step by step.
// On the worker every result goes through the queue's sub-thread adds; on the main thread through its
// main-thread adds. A failed read always fails through the sub-thread add, as it may come from either.
void ResourceLoader::ContinueAfterRead(AssetTaskQueue& queue, Ref<AFileStream> stream, const std::string& path,
                                       const std::string& sep, const std::string& dep, bool createImmediate,
                                       const OnFinish& onFinish, bool onWorker) {
    if (!stream) {
        Debug::LogWarning("Failed to AsyncLoadFile: " + path);
        queue.AddActionInSubThread([onFinish] { Fail(onFinish); });
        return;
    }
    const auto addAction = [&queue, onWorker](AssetTaskQueue::Action action) {
        if (onWorker) {
            queue.AddActionInSubThread(std::move(action));
        } else {
            queue.AddActionInMainThread(std::move(action));
        }
    };
    // SaveSepFileToCache also fills this header when it returns false for an uncached bundle, and
    // it leaves the stream at the bundle's first byte for the branches below.
    Header bh;
    if (SaveSepFileToCache(stream.Get(), sep, dep, bh)) {
        // The bundle is now loaded from its cached copy, so the source stream is no longer needed.
        stream->Close();
        addAction([sep, dep, onFinish] { LoadAssetBundleFromSepFile(sep, dep, onFinish); });
    } else if (ShouldCreateImmediate(*stream, createImmediate)) {
        // The captured reference keeps the stream open until the queue gets to the action.
        addAction([stream, bh, onFinish, path] { CreateBundleImmediate(stream, bh, onFinish, path); });
    } else if (onWorker) {
        queue.AddCoroutineInSubThread(AsyncLoadAssetBundleCoroutine(stream, bh, onFinish, path));
    } else {
        queue.AddCoroutineInMainThread(AsyncLoadAssetBundleCoroutine(stream, bh, onFinish, path));
    }
}

// Everything happens inside this call, so onFinish has run by the time it returns.
void ResourceLoader::LoadAssetBundleImmediate(const std::string& path, const OnFinish& onFinish) {
    Ref<AFileStream> stream = LoadFile(path);
    if (!stream) {
        Fail(onFinish);
        return;
    }
    auto header = std::make_shared<ECAssetBundleHeader>();
    try {
        header->Load(*stream);
    } catch (const std::exception& e) {
        Debug::LogWarning("ResourceLoader: bad bundle header in " + path + ": " + e.what());
        stream->Close();
        Fail(onFinish);
        return;
    }
    CreateBundleImmediate(stream, header, onFinish, path);
}

std::vector<std::string> ResourceLoader::GetResDepends(const std::string& path) {
    std::vector<std::string> depends;
    Ref<AFileStream> stream = LoadFile(path);
    if (!stream) return depends;
    ECAssetBundleHeader header;
    try {
        header.Load(*stream);
    } catch (const std::exception& e) {
        Debug::LogWarning("ResourceLoader: bad bundle header in " + path + ": " + e.what());
    }
    // Load fills deps only after reading every entry, so a broken header yields an empty list and
    // never a partial one.
    for (const auto& dep : header.deps) depends.push_back(dep.path);
    stream->Close();
    return depends;
}

void ResourceLoader::CreateBundleImmediate(Ref<AFileStream> stream, Header bh, const OnFinish& onFinish,
                                           const std::string& path) {
    if (!stream) {
        Fail(onFinish);
        return;
    }
    // The size is taken first, since both branches below close the stream. A 1000-byte file with a
    // 60-byte header gives 940.
    const int32_t n = static_cast<int32_t>(stream->Length() - stream->Position());
    Ref<AssetBundle> bundle;
    BundleFileInfo info{n, !stream->isCompressed()};
    try {
        // A compressed entry has to be unpacked through the stream into memory. An uncompressed
        // one is read by the engine straight from the file at an offset.
        if (stream->isCompressed()) {
            std::vector<uint8_t> bytes = ReadRest(*stream);
            // The timing starts after ReadRest, so it covers the engine's creation and not the
            // file read.
            ResourceManager::LogCreateFromMemoryImmediateBegin();
            bundle = AssetBundle::LoadFromMemory(bytes);
            if (!bundle) Debug::LogWarning("AssetBundle.LoadFromMemory return null: " + path);
            ResourceManager::LogCreateFromMemoryImmediateEnd(path);
            if (Debug::isDebugBuild()) Debug::LogError("LoadFromMemory: " + path);
        } else {
            auto [file, offset] = FileAndOffset(*stream);
            ResourceManager::LogCreateFromMemoryImmediateBegin();
            bundle = AssetBundle::LoadFromFile(file, offset);
            if (!bundle) Debug::LogWarning("AssetBundle.LoadFromFile return null: " + path);
            ResourceManager::LogCreateFromMemoryImmediateEnd(path);
        }
    } catch (const std::exception& e) {
        Debug::LogWarning("ResourceLoader: cannot read bundle " + path + ": " + e.what());
        bundle = {};
    }
    // The callback stands outside the try block, so an exception it throws is not reported as an
    // unreadable bundle. Header and size are passed on even when the bundle is null.
    onFinish(bundle, bh, info);
}

// The parameters are taken by value so that they live in the coroutine's own frame across the
// yields.
VornicEngine::Routine ResourceLoader::AsyncLoadAssetBundleCoroutine(Ref<AFileStream> stream, Header bh,
                                                                    OnFinish onFinish, std::string path) {
    if (!stream) {
        Fail(onFinish);
        co_return;
    }
    const int32_t n = static_cast<int32_t>(stream->Length() - stream->Position());
    const bool createFromFile = !stream->isCompressed();
    Ref<VornicEngine::AssetBundleCreateRequest> request;
    try {
        if (createFromFile) {
            auto [file, offset] = FileAndOffset(*stream);
            request = AssetBundle::LoadFromFileAsync(file, offset);
        } else {
            request = AssetBundle::LoadFromMemoryAsync(ReadRest(*stream));
            if (Debug::isDebugBuild()) Debug::LogError("LoadFromMemoryAsync: " + path);
        }
    } catch (const std::exception& e) {
        Debug::LogWarning("ResourceLoader: cannot read bundle " + path + ": " + e.what());
    }
    // The request is empty after a caught exception as well as when the engine returned none. The
    // callback then gets no bundle, no header and length 0, but still learns which route was
    // tried.
    if (!request) {
        onFinish({}, {}, {0, createFromFile});
        co_return;
    }
    while (!request->isDone()) co_yield nullptr;
    if (Ref<AssetBundle> bundle = request->assetBundle()) {
        onFinish(bundle, bh, {n, createFromFile});
    } else {
        onFinish({}, {}, {0, createFromFile});
    }
}

// Nothing here yields, so the header read and the creation run in a single step. A null stream is
// passed on, because CreateBundleImmediate deals with it.
VornicEngine::Routine ResourceLoader::LoadAssetBundleCoroutine(Ref<AFileStream> stream, OnFinish onFinish,
                                                               std::string path) {
    Header header;
    if (stream) {
        header = std::make_shared<ECAssetBundleHeader>();
        header->Load(*stream);
    }
    CreateBundleImmediate(stream, header, onFinish, path);
    co_return;
}

// The array goes to the engine unchanged, so it must begin with the engine bundle and not with the
// application header.
VornicEngine::Routine ResourceLoader::LoadMainAssetCoroutine(std::vector<uint8_t> fileData,
                                                             std::function<void(Ref<AssetBundle>)> onFinish) {
    Ref<VornicEngine::AssetBundleCreateRequest> request = AssetBundle::LoadFromMemoryAsync(std::move(fileData));
    while (!request->isDone()) co_yield nullptr;
    onFinish(request->assetBundle());
}

void ResourceLoader::LoadAssetBundleFromSepFile(const std::string& path, const std::string& depFilePath,
                                                const OnFinish& onFinish) {
    auto header = std::make_shared<ECAssetBundleHeader>();
    try {
        System::IO::FileStream dep(depFilePath);
        header->Load(dep);
        dep.Close();
    } catch (const System::IO::IOException& e) {
        Debug::LogWarning("LoadAssetBundleFromSepFile failed to read header from " + depFilePath + ": " + e.what());
        Fail(onFinish);
        return;
    }
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing, and its return value is then
    // meaningless, so 0 is passed on below.
    const auto n = static_cast<int32_t>(std::filesystem::file_size(path, ec));
    // The cached file holds the bundle without its header, hence offset 0.
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path, 0);
    onFinish(bundle, header, {ec ? 0 : n, true});
}

// Returns true only when both cache files were written. A bundle without the SepFile option gives
// false with its header in `bh`, which is the ordinary route for uncached bundles and not an
// error.
bool ResourceLoader::SaveSepFileToCache(AFileStream* stream, const std::string& sepFilePath,
                                        const std::string& depFilePath, Header& bh) {
    if (!stream) {
        bh.reset();
        return false;
    }
    try {
        bh = std::make_shared<ECAssetBundleHeader>();
        if (!bh->Load(*stream)) {
            Debug::LogError("SaveSepFileToCache:loadFailed! " + sepFilePath);
            return false;
        }
        if (!bh->HasOption(ECAssetBundleHeader::BundleOption::SepFile)) return false;
        // A refused cache path (logged by GetCacheFileAbsPath) leaves the bundle uncached.
        if (sepFilePath.empty() || depFilePath.empty()) return false;
        // For a stream that started at 0 this is the header's length in bytes.
        const int64_t n = stream->Position();
        std::filesystem::create_directories(std::filesystem::path(sepFilePath).parent_path());
        // Both old halves go before either new one is written, so a failure in between cannot pair
        // an old half with a new one.
        std::filesystem::remove(sepFilePath);
        std::filesystem::remove(depFilePath);
        // Steps back over the header so that its bytes are copied as they are. With a 60-byte
        // header in a 1000-byte file, ".dep" gets 60 bytes and the bundle file 940.
        stream->Seek(-n, System::IO::SeekOrigin::Current);
        // Each half goes through the atomic writer (a fresh aside name, renamed into place), so a half
        // written file is never seen and nothing planted beside the cache files is written through.
        WriteStreamToFile(depFilePath, *stream, n);
        // Relies on the header copy having left the stream at the bundle's first byte. Until this
        // second file is in place, AsyncLoadAssetBundle does not accept the pair.
        WriteStreamToFile(sepFilePath, *stream, stream->Length() - stream->Position());
        return true;
    } catch (const std::exception& e) {
        bh = std::make_shared<ECAssetBundleHeader>();
        Debug::LogException(
            System::IO::IOException("failed to SaveSepFileToCache with path: " + sepFilePath + " (" + e.what() + ")"));
        return false;
    }
}

void ResourceLoader::WriteStreamToFile(const std::string& filePath, System::IO::Stream& stream, int64_t length) {
    // A cache file: losing it costs only a copy from the pack again, so it is not flushed to disk.
    System::IO::AtomicFile out(filePath, System::IO::AtomicFile::Flush::No);
    std::string error;
    std::array<uint8_t, 1024> buffer{};
    // Copies in pieces of up to 1024 bytes, so 2500 bytes go as 1024, 1024 and 452.
    for (int64_t remaining = length; remaining > 0;) {
        const int32_t want = static_cast<int32_t>(std::min<int64_t>(remaining, 1024));
        const int32_t got = stream.Read(std::span(buffer).first(static_cast<size_t>(want)));
        if (got < want) throw System::IO::IOException("some thing is wrong");
        if (!out.Write(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got), error)) {
            throw System::IO::IOException("cannot write " + filePath + ": " + error);
        }
        remaining -= got;
    }
    // Nothing appears under filePath before this step, so a throw in the loop above leaves no
    // partial cache file there.
    if (!out.Commit(error)) throw System::IO::IOException("cannot write " + filePath + ": " + error);
}

}  // namespace AssetUtility
