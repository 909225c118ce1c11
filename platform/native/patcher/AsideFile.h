#pragma once
// Whole-file writes and copies of the patcher, each through the one atomic writer
// (System::IO::AtomicFile): the file is never seen half-written, a link or file planted at the aside
// name is never written through, and a target that is not a regular file is refused.

#include <filesystem>
#include <string>

#include "system/IO/AtomicFile.h"

namespace Velmora::Patcher {

using AsideFile = System::IO::AtomicFile;

// `bytes` as the whole content of `path`, written aside.
bool WriteAside(const std::filesystem::path& path, const std::string& bytes, std::string& error);
// Copies `from` to `to` block by block through an aside file.
bool CopyAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
// The same for the file `fromName` in the folder open as `fromFolder` (a regular file only: never followed if it
// is a link) and the target `toName` in the folder open as `toFolder`; `shownFrom` and `shownTo` name them in
// messages.
bool CopyAside(int fromFolder, const std::string& fromName, const std::filesystem::path& shownFrom, int toFolder,
               const std::string& toName, const std::filesystem::path& shownTo, std::string& error);

}  // namespace Velmora::Patcher
