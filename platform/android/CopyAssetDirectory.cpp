#include "android/CopyAssetDirectory.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "system/Exception.h"
#include "system/IO/SafePath.h"

namespace fs = std::filesystem;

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
        const fs::path relative = it->path().lexically_relative(source);
        join(source, relative);
        const fs::path target = join(destDir, relative);
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file()) {
            fs::create_directories(target.parent_path(), ec);
            if (!ec) fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
            if (!ec) ++copied;
        }
        if (ec) break;
    }
    if (ec)
        throw AndroidJavaException("java.io.IOException: copying " + source.string() + " to " + destDir + ": " +
                                   ec.message());
    s_lastCopied = copied;
}
