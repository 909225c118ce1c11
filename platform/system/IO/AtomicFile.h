#pragma once
// System::IO::AtomicFile: the one writer of files the client writes in place. The bytes go to a fresh
// name beside the target (`.<name>.<random>.tmp`, created with O_CREAT|O_EXCL|O_NOFOLLOW, so a file
// or link planted there beforehand is never written through), are flushed to disk where the data must
// last, and the file is renamed over the target; a process never sees it half-written, and on any
// failure the aside file goes and the target is untouched.
//
// A target that exists and is neither a regular file nor a link (a folder, a device, a pipe, a socket)
// is refused: the rename would replace it. A link at the target is replaced itself, never written
// through, so what it points at is untouched.
//
// The target's folder is opened once and every step (the create, the check, the rename, the clean-up)
// works in that folder through its descriptor, so a link placed on the folder's path meanwhile changes
// nothing. A caller that opened the folder beneath its root (ConfinedFolder::Parent) hands it in.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace System::IO {

class AtomicFile {
public:
    enum class Flush {
        ToDisk,  // fsync before the rename: the file survives a crash whole
        No,      // a file whose loss costs only work done again; the rename still hides a half file
    };

    // The target at `path`; its folder is opened here (links on the way followed, as the caller checked).
    // The new file gets `mode` (0600 for a file that holds what only the owner may read).
    explicit AtomicFile(const std::filesystem::path& path, Flush flush = Flush::ToDisk, unsigned mode = 0644);
    // The target `name` in the folder open as `folder` (AT_FDCWD for the current folder; kept open by the
    // caller while this lives); `shown` names the target in messages.
    AtomicFile(int folder, std::string name, std::filesystem::path shown, Flush flush = Flush::ToDisk,
               unsigned mode = 0644);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False (with `error` set) when the target is refused or the aside file could not be made or written.
    bool Write(const char* data, std::size_t size, std::string& error);
    // Flushes and renames into place; false with `error` set (the aside file is then gone).
    bool Commit(std::string& error);
    // Bytes written so far.
    std::size_t Size() const { return m_size; }
    // After a failure: whether the target itself was refused, and the system error (0 when none).
    bool Refused() const { return !m_refusal.empty(); }
    int ErrorNumber() const { return m_error; }

    // `bytes` as the whole content of `path`. Throws System::UnauthorizedAccessException when access is
    // denied or the target is refused, System::IO::IOException for any other failure.
    static void Write(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::ToDisk,
                      unsigned mode = 0644);
    // The same for `name` in the folder open as `folder`.
    static void WriteAt(int folder, const std::string& name, const std::string& shown, std::string_view bytes,
                        Flush flush = Flush::ToDisk);
    // The same without throwing: false with `error` set.
    static bool TryWrite(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         Flush flush = Flush::ToDisk, unsigned mode = 0644);

private:
    void Open();
    // Commit's flush, check and rename.
    bool Place(std::string& error);
    // The refusal of an existing target that is not a regular file; empty when the target may be replaced.
    std::string CheckTarget() const;

    std::filesystem::path m_path;  // as messages name the target
    std::string m_name;            // the target in m_folder
    int m_folder = -1;
    bool m_ownsFolder = false;
    Flush m_flush = Flush::ToDisk;
    unsigned m_mode = 0644;
    std::string m_aside;  // the aside file in m_folder
    int m_fd = -1;
    int m_openError = 0;
    std::string m_refusal;  // set when the target is refused
    int m_error = 0;
    std::size_t m_size = 0;
    bool m_done = false;
};

}  // namespace System::IO
