#pragma once
// Unpacks an archive (7z, zip, tar; whatever libarchive reads) into a destination folder and nowhere
// else: every entry's path is joined under the destination by the safe path join, libarchive's
// secure extraction flags are on, and only regular files and folders are written (links are
// refused). The archive is unpacked into a staging folder inside the destination and moved in only
// once every entry was accepted; the move-in puts back what it replaced when it fails part-way.

#include <functional>
#include <string>

namespace Velmora::Patcher {

// `progress` (may be empty) gets the fraction of the archive's bytes read so far, 0 to 1; returning
// false stops the unpacking. False with `error` set on any failure; the destination is then unchanged.
bool UnpackArchive(const std::string& archivePath, const std::string& destination, std::string& error,
                   const std::function<bool(double)>& progress = {});

}  // namespace Velmora::Patcher
