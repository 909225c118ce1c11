/*
 * Copies a folder of packaged assets file by file into a destination folder. The static method
 * checks the argument types and calls execute, which walks the source tree, joins each path under
 * its root and hands regular files to CopyOneFile. File system errors travel in one shared error
 * code and end as a Java IOException. A failure stops the walk, and files copied before it stay in
 * place.
 */
#include "android/CopyAssetDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/SafePath.h"

namespace fs = std::filesystem;

namespace {

// Copies one file through the atomic writer: a link planted at the target (a hard link too, which no
// join can see) is replaced, never written through, and a half-copied file never stands at the name.
void CopyOneFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        ec.assign(errno, std::generic_category());
        return;
    }
    System::IO::AtomicFile out(to, System::IO::AtomicFile::Flush::No);
    std::string error;
    std::vector<char> block(64 * 1024);
    bool written = true;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        // A signal can interrupt the read before data arrives; that is no error, so the read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ec.assign(errno, std::generic_category());
            written = false;
            break;
        }
        if (n == 0) break;
        if (!out.Write(block.data(), static_cast<std::size_t>(n), error)) {
            written = false;
            break;
        }
    }
    ::close(in);
    // Commit is tried only when the loop reached the end of the file, so a failed read or write
    // never replaces the target.
    if (written && out.Commit(error)) return;
    // A read error is already in ec and is kept. For a writer failure without an error number EIO
    // stands in, because an ec of zero would look like success to the caller.
    if (!ec) ec.assign(out.ErrorNumber() != 0 ? out.ErrorNumber() : EIO, std::generic_category());
}

}  // namespace

AndroidJavaClass::ClassInfo CopyAssetDirectory::Class() {
    AndroidJavaClass::ClassInfo info;
    info.staticMethods["execute"] = [](const JavaArgs& args) {
        const auto& activity = AndroidJavaObject::Arg<Ref<AndroidJavaObject>>(args, 0, "CopyAssetDirectory.execute");
        execute(activity, AndroidJavaObject::Arg<std::string>(args, 1, "CopyAssetDirectory.execute"),
                AndroidJavaObject::Arg<std::string>(args, 2, "CopyAssetDirectory.execute"),
                AndroidJavaObject::Arg<std::string>(args, 3, "CopyAssetDirectory.execute"));
        return JavaValue();
    };
    return info;
}

void CopyAssetDirectory::execute(const Ref<AndroidJavaObject>& activity, const std::string& sourceDir,
                                 const std::string& destDir, const std::string& /*title*/) {
    if (!activity) throw AndroidJavaException("java.lang.NullPointerException: no activity to copy assets with");
    fs::path source;
    try {
        // An empty sourceDir is allowed and means the whole assets root.
        source = System::IO::SafePath::Join(VornicEngine::Application::streamingAssetsPath(), sourceDir,
                                            System::IO::SafePath::Empty::Allow);
    } catch (const System::Exception& e) {
        throw AndroidJavaException("java.io.IOException: " + e.Message());
    }
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        throw AndroidJavaException("java.io.FileNotFoundException: asset directory " + source.string());
    }
    // Both ends of every copy are joined under their folder: a link in the source that leads out of
    // it, or one in the destination that leads out of that, stops the copy with an error.
    const auto join = [](const fs::path& root, const fs::path& relative) {
        try {
            return System::IO::SafePath::Join(root, relative.generic_string());
        } catch (const System::Exception& e) {
            throw AndroidJavaException("java.io.IOException: " + e.Message());
        }
    };
    int32_t copied = 0;
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // With source /assets/data, the entry /assets/data/ui/a.png gives ui/a.png, which is then
        // joined under destDir.
        const fs::path relative = it->path().lexically_relative(source);
        // Called for its check alone: it throws when the entry leads out of the source, before
        // anything is created for it.
        join(source, relative);
        const fs::path target = join(destDir, relative);
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file()) {
            // Needed for files at the top of the source: no directory entry comes before them, so
            // destDir itself may not exist yet.
            fs::create_directories(target.parent_path(), ec);
            if (!ec) CopyOneFile(it->path(), target, ec);
            if (!ec) ++copied;
        }
        // Leave before the loop's increment, which also writes to ec and would clear the error on
        // success.
        if (ec) break;
    }
    if (ec)
        throw AndroidJavaException("java.io.IOException: copying " + source.string() + " to " + destDir + ": " +
                                   ec.message());
    // Reached only on success; after an exception the count of the previous run remains.
    s_lastCopied = copied;
}
