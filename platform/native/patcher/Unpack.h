#pragma once
// Unpacks an archive (7z, zip, tar; whatever libarchive reads) into a destination folder and nowhere
// else: every entry's path is joined under the destination by the safe path join, libarchive's
// secure extraction flags are on, and only regular files and folders are written (links are
// refused). Files are written aside and renamed into place.

#include <functional>
#include <string>

namespace Velmora::Patcher {

// `progress` (may be empty) gets the fraction of the archive's bytes read so far, 0 to 1; returning
// false stops the unpacking. False with `error` set on any failure; entries written before it stay.
bool UnpackArchive(const std::string& archivePath, const std::string& destination, std::string& error,
                   const std::function<bool(double)>& progress = {});

}  // namespace Velmora::Patcher
