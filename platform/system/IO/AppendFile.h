#pragma once
// System::IO::AppendFile: the opening of files the client appends to in place (the game log, the
// telemetry spool, a transfer's partial file), which the atomic writer cannot serve. Such a file is
// appended to only while it is the caller's own: a regular file that this name alone leads to. A
// symbolic link at the name is never followed (O_NOFOLLOW), and a file that another name also leads to
// (st_nlink != 1, a hard link planted at the name) is another file, never written through. A caller
// that finds a file not its own starts it anew (CreateEmpty) or refuses it.

#include <sys/stat.h>

namespace System::IO::AppendFile {

// Whether `info` describes the caller's own file: a regular file with one link.
bool IsOwn(const struct stat& info);

// Opens `name` in the folder open as `folder` (AT_FDCWD: `name` is a path) for appending
// (O_WRONLY|O_APPEND|O_NOFOLLOW|O_NONBLOCK|O_CLOEXEC; with `create`, also O_CREAT with `mode`, the
// process's file mask applied). Gives the descriptor, or -1 with errno set: ELOOP for a symbolic link at
// the name, EMLINK for a file that another name also leads to, EINVAL for something that is not a
// regular file, ENOENT for a missing file without `create`, else the system's error.
int OpenOwn(int folder, const char* name, bool create, unsigned mode);

// Whether an error of OpenOwn says that the name leads to a file that is not the caller's own (a link),
// which the caller may replace with CreateEmpty.
bool IsForeign(int error);

// Removes what stands at the name (a link goes, not what it leads to; a folder stays and the create then
// fails) and creates the file anew, empty, with O_EXCL|O_NOFOLLOW, so whatever is put there in between
// is refused; open for appending with `mode` (the file mask applied). -1 with errno set.
int CreateEmpty(int folder, const char* name, unsigned mode);

}  // namespace System::IO::AppendFile
