#pragma once
// AssetUtility::FileLoader: opens pack-system files as AFileStreams, on the calling thread or on its
// one worker thread, and can time each open for a text report. The worker's callbacks run on the
// worker: callers that touch the engine hand results to the main thread themselves.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "assets/AFileStream.h"
#include "assets/SingleThreadWorker.h"
#include "engine/core/MonoBehaviour.h"
#include "system/Ref.h"

namespace AssetUtility {

class FileLoader : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FileLoader, VornicEngine::MonoBehaviour, "AssetUtility.FileLoader")
    COMPONENT_COPY(FileLoader)
public:
    struct LogLine {
        std::string file;
        double time = 0.0;  // seconds
    };

    FileLoader();
    // A copy is a new loader with a worker of its own.
    FileLoader(const FileLoader& other);

    // The singleton component on the scene object "FileLoader" (made on first use, main thread,
    // kept through scene loads; made again after the engine destroyed it).
    static FileLoader& Instance();

    // Null when the file cannot be located or opened (no log line); other errors are logged as
    // exceptions and raised again.
    static Ref<AFileStream> LoadFileRaw(const std::string& filePath);
    static Ref<AFileStream> LoadFile(const std::string& filePath);
    // Opens on the worker and calls onFinish(stream or null) on the worker.
    static void AsyncLoadFile(const std::string& filePath, std::function<void(Ref<AFileStream>)> onFinish);
    static void SetThreadPriority(bool belowNormal);
    static void EnableLog(bool enabled);
    static std::string GetLog();

    SingleThreadWorker& Worker() { return *m_worker; }

protected:
    void OnApplicationQuit() override;

private:
    std::unique_ptr<SingleThreadWorker> m_worker;

    static inline Ref<FileLoader> m_instance;
    static inline std::vector<LogLine> m_logs;
    static inline std::mutex m_logsLock;
    static inline bool m_logEnabled = false;
    static inline double m_logWatchStart = 0.0;
};

}  // namespace AssetUtility
