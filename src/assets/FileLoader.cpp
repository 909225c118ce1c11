/*
 * Opens files either on the calling thread or on the worker owned by a singleton scene component,
 * and both ways pass through LoadFile. While logging is on, LoadFile times each open and keeps a
 * line for GetLog. The log lines and the switch are static and guarded by one mutex, since the
 * worker and other threads share them.
 */
#include "assets/FileLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"
#include "system/Format.h"

namespace AssetUtility {

FileLoader::FileLoader() : m_worker(std::make_unique<SingleThreadWorker>()) {}
FileLoader::FileLoader(const FileLoader& other)
    : VornicEngine::MonoBehaviour(other), m_worker(std::make_unique<SingleThreadWorker>()) {}

FileLoader& FileLoader::Instance() {
    // The reference can outlast the engine object, so being alive is tested, not just being
    // non-null.
    if (!VornicEngine::IsAlive(m_instance)) {
        auto go = MakeRef<VornicEngine::GameObject>("FileLoader");
        VornicEngine::Object::DontDestroyOnLoad(go.Get());
        m_instance = Ref<FileLoader>(go->AddComponent<FileLoader>());
    }
    return *m_instance;
}

Ref<AFileStream> FileLoader::LoadFileRaw(const std::string& filePath) {
    try {
        return AFileStream::Open(filePath);
    } catch (const System::IO::IOException&) {
        return {};
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogException(e);
        throw;
    }
}

Ref<AFileStream> FileLoader::LoadFile(const std::string& filePath) {
    std::unique_lock lock(m_logsLock);
    if (!m_logEnabled) {
        // Without logging the lock is dropped before the open, so opens on different threads do
        // not wait for each other. With logging it is held until the line is stored.
        lock.unlock();
        return LoadFileRaw(filePath);
    }
    const double begin = VornicEngine::ClockService::RealtimeSinceStartup();
    Ref<AFileStream> stream = LoadFileRaw(filePath);
    const double end = VornicEngine::ClockService::RealtimeSinceStartup();
    if (stream) m_logs.push_back({filePath, end - begin});
    return stream;
}

void FileLoader::AsyncLoadFile(const std::string& filePath, std::function<void(Ref<AFileStream>)> onFinish) {
    // An exception from LoadFile reaches the requester as a null stream, the same as a file that
    // was not found.
    Instance().Worker().StartTaskWithCallback<Ref<AFileStream>>([filePath] { return LoadFile(filePath); }, onFinish,
                                                                [onFinish](std::exception_ptr) {
                                                                    if (onFinish) onFinish(Ref<AFileStream>());
                                                                });
}

void FileLoader::SetThreadPriority(bool belowNormal) { Instance().Worker().SetThreadPriority(belowNormal); }

void FileLoader::EnableLog(bool enabled) {
    std::lock_guard guard(m_logsLock);
    m_logEnabled = enabled;
    // Switching on starts an empty log. Switching off keeps the lines for GetLog.
    if (enabled) {
        m_logWatchStart = VornicEngine::ClockService::RealtimeSinceStartup();
        m_logs.clear();
    }
}

std::string FileLoader::GetLog() {
    std::lock_guard guard(m_logsLock);
    std::string report = "=============iolog=============\n";
    double total = 0.0;
    for (const LogLine& line : m_logs) {
        // Times are stored in seconds, so 0.25 is reported as 250 ms.
        report += System::Format::String("{0} @ {1} ms", line.file, line.time * 1000.0) + "\n";
        total += line.time * 1000.0;
    }
    report += System::Format::String("total time: {0} ms", total) + "\n";
    return report;
}

void FileLoader::OnApplicationQuit() { m_worker->Stop(); }

}  // namespace AssetUtility
