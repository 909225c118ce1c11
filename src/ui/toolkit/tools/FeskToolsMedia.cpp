// FeskTools: raw byte files in the persistent data folder.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bridge/ScriptFileRoots.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/File.h"
#include "ui/toolkit/core/FeskTools.h"

namespace {

// The file's place under the persistent data folder, or empty (the refusal logged).
std::filesystem::path FilePath(const std::string& fileName) {
    if (fileName.find('\\') != std::string::npos) {
        VornicEngine::Debug::LogError("FeskTools: file name '" + fileName + "' refused: backslashes are not allowed");
        return {};
    }
    // The scripts' path rule, a bare name taken under the persistent data folder.
    try {
        if (fileName.empty()) throw System::ArgumentException("the file name is empty");
        return LuaInterface::ScriptFileRoots::ResolveFile(VornicEngine::Application::persistentDataPath(), fileName);
    } catch (const System::Exception& e) {
        VornicEngine::Debug::LogError("FeskTools: file name '" + fileName + "' refused: " + e.Message());
        return {};
    }
}

}  // namespace

bool FeskTools::fileAccess() { return true; }

bool FeskTools::Save(const std::string& fileName, const std::vector<uint8_t>* bytes) {
    if (!fileAccess()) return false;
    const std::filesystem::path path = FilePath(fileName);
    if (path.empty()) return false;
    try {
        if (bytes == nullptr) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return true;
        }
        // Written aside and renamed over the old file, so a failed write never leaves a half file.
        System::IO::AtomicFile::Write(path,
                                      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        return true;
    } catch (const std::exception& e) {
        VornicEngine::Debug::LogError(e.what());
        return false;
    }
}

std::optional<std::vector<uint8_t>> FeskTools::Load(const std::string& fileName) {
    if (!fileAccess()) return std::nullopt;
    const std::filesystem::path path = FilePath(fileName);
    if (path.empty() || !std::filesystem::is_regular_file(path)) return std::nullopt;
    return System::IO::File::ReadAllBytes(path.string());
}
