#pragma once
// Reads the application's streaming assets: a debug directory first (set from the assets path),
// then the installed streaming assets. Also copies asset directories through the Android layer.

#include <optional>
#include <string>

class StreamingAssetHelper {
public:
    // m_debugDir = debugDir joined with "streamingassets".
    static void SetDebugBaseDir(const std::string& debugDir);
    static const std::optional<std::string>& DebugDir() { return m_debugDir; }
    // The engine's streaming-assets path joined with `subPath`.
    static std::string MakePath(const std::string& subPath);
    // The whole text of the file: from the debug directory when it has the file, else from the
    // streaming assets. A byte-order mark is honoured, else the text is UTF-8. Throws
    // System::IO::FileNotFoundException naming the path when neither has it.
    static std::string ReadFileText(const std::string& filePath);
    // Copies a directory of the packaged assets to `destDir` through the Android layer; main
    // thread. Failures of the copy pass on as AndroidJavaException.
    static bool CopyAssetDirectory(const std::string& sourceDir, const std::string& destDir, const std::string& title);
    // For another thread: runs the copy on the main thread and waits for it; false when it did
    // not run (the main-thread queue stopped) or failed.
    static bool CopyAssetDirectoryInThread(const std::string& sourceDir, const std::string& destDir,
                                           const std::string& title);

private:
    static std::optional<std::string> m_debugDir;
};
