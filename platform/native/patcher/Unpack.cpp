/*
 * Unpacks an archive in two phases with libarchive. UnpackArchive reads the entries one after
 * another, admits only regular files and folders, and writes them into a staging folder inside the
 * destination. After the last entry, MoveStagedIn lists what was staged and puts it under the
 * destination through FilePlacement, committing at the end. Failures come back as false with a
 * text in `error`, and the optional progress callback can stop the work until the move begins.
 */
#include "native/patcher/Unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "native/patcher/FilePlacement.h"
#include "system/IO/ConfinedFolder.h"
#include "system/IO/SafePath.h"

namespace Velmora::Patcher {

namespace {

// The two deleters let unique_ptr close and free the libarchive handles on each of the many early
// returns.
struct ReadCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};

// Builds the message as a string of its own, so it stays valid after the handle is freed.
// libarchive may have no text to give, hence the fallback: "cannot open archive 'x': unknown
// error".
std::string ArchiveError(archive* a, const std::string& what) {
    const char* text = archive_error_string(a);
    return what + ": " + (text != nullptr ? text : "unknown error");
}

// Removes the staging folder however the unpacking ends.
struct StagingFolder {
    std::filesystem::path path;
    ~StagingFolder() {
        // The error code overload keeps the destructor from throwing on a file system error; a
        // failed removal is ignored and does not change the result.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Moves everything staged into `root` as one change: a failure part-way puts back what was there.
bool MoveStagedIn(const std::filesystem::path& staging, const std::filesystem::path& root, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files, folders;
    // The whole tree is listed before anything moves, since moving files while iterating would
    // change the folders being walked. A folder is listed before its contents, and paths are kept
    // relative: `<staging>/a/b.txt` becomes `a/b.txt`.
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            folders.push_back(it->path().lexically_relative(staging));
        } else {
            files.push_back(it->path().lexically_relative(staging));
        }
    }
    // Checked after the loop because a failure to open the staging folder or to advance the
    // iterator ends the loop just as the normal end does.
    if (ec) {
        error = "cannot list the unpacked files: " + ec.message();
        return false;
    }
    System::IO::ConfinedFolder into(root);
    System::IO::ConfinedFolder from(staging);
    FilePlacement placement(into, ".unpack-aside");
    // Folders are handled on their own so that empty ones arrive too. The names were checked
    // against the staging folder while unpacking; here they are joined to the real root.
    for (const fs::path& folder : folders) {
        fs::path target;
        if (const std::string why = System::IO::SafePath::TryJoin(root, folder.string(), target); !why.empty()) {
            error = "archive entry refused: " + why;
            return false;
        }
        fs::create_directories(target, ec);
    }
    for (const fs::path& file : files) {
        fs::path target;
        if (const std::string why = into.TryJoin(file.string(), target); !why.empty()) {
            error = "archive entry refused: " + why;
            return false;
        }
        // The same relative name serves as source and as destination, so the layout under the root
        // mirrors the staged one.
        if (!placement.Place(from, file.string(), file.string(), error)) return false;
    }
    // Must stay after the last Place: each earlier return leaves the placement uncommitted.
    placement.Commit();
    return true;
}

}  // namespace

bool UnpackArchive(const std::string& archivePath, const std::string& destination, std::string& error,
                   const std::function<bool(double)>& progress) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute and normalized once, as the staging folder and every target path are built
    // from it.
    const fs::path root = fs::absolute(fs::path(destination), ec).lexically_normal();
    if (ec || destination.empty()) {
        error = "bad destination folder '" + destination + "'";
        return false;
    }
    fs::create_directories(root, ec);
    if (ec) {
        error = "cannot create '" + root.string() + "': " + ec.message();
        return false;
    }
    // Everything is unpacked into a staging folder first and moved in only once the whole archive
    // was accepted: a refused or damaged archive changes nothing.
    const StagingFolder staging{root / ".unpack-staging"};
    // Clears what a run that ended without its destructors may have left, so that stale files are
    // not moved in with the new ones.
    fs::remove_all(staging.path, ec);
    fs::create_directories(staging.path, ec);
    if (ec) {
        error = "cannot create '" + staging.path.string() + "': " + ec.message();
        return false;
    }
    // The size on disk is the divisor for the progress value below.
    const uintmax_t archiveSize = fs::file_size(archivePath, ec);
    if (ec) {
        error = "cannot read archive '" + archivePath + "': " + ec.message();
        return false;
    }

    std::unique_ptr<archive, ReadCloser> reader(archive_read_new());
    // Format and compression are detected from the content, so the file extension of the archive
    // does not matter.
    archive_read_support_format_all(reader.get());
    archive_read_support_filter_all(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 65536) != ARCHIVE_OK) {
        error = ArchiveError(reader.get(), "cannot open archive '" + archivePath + "'");
        return false;
    }
    // Every path handed to the writer is our own join under the destination (absolute, so the
    // no-absolute-paths flag cannot apply); the writer still refuses ".." and any symbolic link on
    // the way to a file, which catches a link planted between our check and the write.
    std::unique_ptr<archive, WriteCloser> writer(archive_write_disk_new());
    // With the unlink flag, a second entry of the same name replaces the first instead of writing
    // into it. Owner and times are not among the options, so they are not restored from the
    // archive.
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_UNLINK);

    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // A warning still delivers a usable entry, so it is let through; every other status ends
        // the unpacking.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            error = ArchiveError(reader.get(), "damaged archive '" + archivePath + "'");
            return false;
        }
        const char* name = archive_entry_pathname(entry);
        const std::string entryName = name != nullptr ? name : "";
        const mode_t type = archive_entry_filetype(entry);
        if (type != AE_IFREG && type != AE_IFDIR) {
            error = "archive entry '" + entryName + "' is not a regular file or folder; refused";
            return false;
        }
        // Needed besides the type test, because a hard link entry can carry the type of a regular
        // file.
        if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
            error = "archive entry '" + entryName + "' is a link; refused";
            return false;
        }
        if (FilePlacement::IsReserved(entryName)) {
            error = "archive entry '" + entryName + "' uses a name the unpacker reserves for its work; refused";
            return false;
        }
        fs::path target;
        const std::string why = System::IO::SafePath::TryJoin(staging.path, entryName, target);
        if (!why.empty()) {
            error = "archive entry refused: " + why;
            return false;
        }
        const bool isFile = type == AE_IFREG;
        const fs::path& written = target;
        archive_entry_set_pathname(entry, written.c_str());
        // Fixed modes replace those stored in the archive, dropping execute and set-user-ID bits
        // from files.
        archive_entry_set_perm(entry, isFile ? 0644 : 0755);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
            error = ArchiveError(writer.get(), "cannot write '" + target.string() + "'");
            return false;
        }
        if (isFile) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            // Each block brings its own offset, so the gaps of a sparse file keep their place. An
            // empty file reports the end on the first call.
            for (;;) {
                const int r = archive_read_data_block(reader.get(), &block, &size, &offset);
                if (r == ARCHIVE_EOF) break;
                if (r != ARCHIVE_OK) {
                    error = ArchiveError(reader.get(), "cannot read entry '" + entryName + "'");
                    fs::remove(written, ec);
                    return false;
                }
                if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK) {
                    error = ArchiveError(writer.get(), "cannot write '" + target.string() + "'");
                    fs::remove(written, ec);
                    return false;
                }
            }
        }
        // Finishing here closes the file and ties a late write error to this entry rather than to
        // the next one.
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
            error = ArchiveError(writer.get(), "cannot finish '" + target.string() + "'");
            if (isFile) fs::remove(written, ec);
            return false;
        }
        // Progress counts compressed bytes consumed, not bytes written: 250 of 1000 gives 0.25. It
        // is reported between entries, so a cancel takes effect only once the current file is
        // complete. The size test avoids a division by zero.
        if (progress && archiveSize > 0) {
            const double done =
                static_cast<double>(archive_filter_bytes(reader.get(), -1)) / static_cast<double>(archiveSize);
            if (!progress(done > 1.0 ? 1.0 : done)) {
                error = "unpacking was cancelled";
                return false;
            }
        }
    }
    // The last chance to cancel; 1.0 is reported before the files are moved in, and the move
    // itself does not ask again.
    if (progress && !progress(1.0)) {
        error = "unpacking was cancelled";
        return false;
    }
    return MoveStagedIn(staging.path, root, error);
}

}  // namespace Velmora::Patcher
