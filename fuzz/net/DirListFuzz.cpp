// Any bytes as the body of a directory reply, and every list of a reply that reads inflated to its
// stated length, as the directory client does. A reply that reads states no list above the bound; an
// inflated list has exactly its stated length, or is the list itself when it was sent uncompressed.

#include <cstddef>
#include <cstdint>

#include "net/MarshalException.h"
#include "net/NetLog.h"
#include "net/OctetsStream.h"
#include "net/messages/DirInfo.h"
#include "net/messages/ZlibWrapper.h"

namespace {

void CheckList(const VASK::Common::Octets& list, uint32_t length) {
    if (length > VASK::DirInfo::MAX_LIST_LENGTH) __builtin_trap();
    const auto text = ZlibWrapper::uncompress(list.bytes(), static_cast<int32_t>(length));
    if (!text) return;
    if (text->size() == length) return;
    // Only a list sent as it is may differ from its stated length, and then it is the list's own bytes.
    if (text->size() != static_cast<size_t>(list.size()) ||
        !std::equal(text->begin(), text->end(), list.bytes().begin())) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = (VASK::NetLog::SetSink([](VASK::NetLog::Level, std::string_view) {}), true);
    (void)s_quiet;
    VASK::Common::OctetsStream body;
    body.append(data, size);
    VASK::DirInfo reply;
    try {
        reply.unmarshal(body);
    } catch (const VASK::Common::MarshalException&) {
        return 0;
    }
    CheckList(reply.serverList, reply.serverListLength);
    CheckList(reply.version, reply.versionLength);
    CheckList(reply.patchList, reply.patchListLength);
    CheckList(reply.patchExp, reply.patchExpLength);
    CheckList(reply.patchSwitch, reply.patchSwitchLength);
    CheckList(reply.extraPackageList, reply.extraPackageLength);
    return 0;
}
