/*
 * Reads text assets with an optional debug directory in front of the installed ones, and copies
 * packaged directories by calling a Java class. The copy itself reports failure by exception; the
 * variant for other threads queues it on the main thread, waits, and turns an exception into
 * false.
 */
#include "app/device/StreamingAssetHelper.h"

#include <filesystem>
#include <fstream>
#include <atomic>
#include <iterator>
#include <memory>

#include "android/AndroidJavaClass.h"
#include "android/CopyAssetDirectory.h"
#include "android/VornicPlayer.h"
#include "app/tasks/MainThreadTask.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

std::optional<std::string> StreamingAssetHelper::m_debugDir;

namespace {

// Reads a file as text; a UTF-8 byte-order mark is dropped.
std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, so line ends are not translated and the three mark
    // bytes can be compared exactly.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw System::IO::FileNotFoundException("could not find file " + path.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw System::IO::IOException("failed to read file " + path.string());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

void StreamingAssetHelper::SetDebugBaseDir(const std::string& debugDir) {
    m_debugDir = (std::filesystem::path(debugDir) / "streamingassets").string();
}

std::string StreamingAssetHelper::MakePath(const std::string& subPath) {
    // With std::filesystem, an absolute `subPath` replaces the base instead of being appended, so
    // callers pass relative paths.
    return (std::filesystem::path(VornicEngine::Application::streamingAssetsPath()) / subPath).string();
}

std::string StreamingAssetHelper::ReadFileText(const std::string& filePath) {
    if (m_debugDir) {
        const std::filesystem::path debugFile = std::filesystem::path(*m_debugDir) / filePath;
        // The error_code overload does not throw on a failed check; a missing file or a directory
        // at that name falls through to the installed assets.
        std::error_code ec;
        if (std::filesystem::is_regular_file(debugFile, ec)) return ReadText(debugFile);
    }
    // The installed streaming assets are a plain directory on this platform: read it directly.
    return ReadText(MakePath(filePath));
}

bool StreamingAssetHelper::CopyAssetDirectory(const std::string& sourceDir, const std::string& destDir,
                                              const std::string& title) {
    VornicEngine::Debug::Log("CopyAssetDirectory, sourceDir = " + sourceDir + ", destDir = " + destDir);
    const JavaValue activity = AndroidJavaClass(VornicPlayer::ClassName).GetStatic("currentActivity");
    VornicEngine::Debug::Log("CopyAssetDirectory before execute");
    // The leading :: is needed: inside this class the plain name means the member function, not
    // the Java class wrapper.
    AndroidJavaClass(::CopyAssetDirectory::ClassName).CallStatic("execute", {activity, sourceDir, destDir, title});
    VornicEngine::Debug::Log("CopyAssetDirectory finished");
    return true;
}

bool StreamingAssetHelper::CopyAssetDirectoryInThread(const std::string& sourceDir, const std::string& destDir,
                                                      const std::string& title) {
    // The task and this call share ownership of the flag, so it stays valid for whichever finishes
    // last. It starts false, which is also the answer when the task never runs.
    auto result = std::make_shared<std::atomic<bool>>(false);
    MainThreadTask::RunUntilFinish(
        [=] {
            try {
                result->store(CopyAssetDirectory(sourceDir, destDir, title));
            } catch (const std::exception& e) {
                VornicEngine::Debug::LogException(e);  // the waiting thread learns it from the result
            }
        },
        nullptr);
    return result->load();
}
