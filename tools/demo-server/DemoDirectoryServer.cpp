/*
 * Answers each accepted connection with one DirInfo message built from the configured texts. Every
 * text is compressed on its own and stored beside its uncompressed size, and the base class then
 * encodes and sends the message.
 */
#include "DemoDirectoryServer.h"

#include <zlib.h>

#include "net/messages/DirInfo.h"
#include "system/Exception.h"

namespace DemoServer {

using VASK::Common::Octets;

std::vector<uint8_t> DemoDirectoryServer::Deflate(const std::string& text) {
    // compressBound gives the largest size the output can need; compress2 then changes size to the
    // bytes really written, and the resize below cuts the buffer to that.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw System::InvalidOperationException("zlib could not compress a directory list");
    }
    out.resize(size);
    return out;
}

void DemoDirectoryServer::OnAccept(Connection& connection) {
    VASK::DirInfo reply;
    const auto list = [](const std::string& text, Octets& field, uint32_t& length) {
        const std::vector<uint8_t> packed = Deflate(text);
        field = Octets(std::span<const uint8_t>(packed));
        // The length is that of the text before compression, so the receiver can size its output
        // buffer; the packed size is already carried by the field itself.
        length = static_cast<uint32_t>(text.size());
    };
    list(m_config.serverList, reply.serverList, reply.serverListLength);
    list(m_config.version, reply.version, reply.versionLength);
    list(m_config.patchList, reply.patchList, reply.patchListLength);
    list(m_config.patchExp, reply.patchExp, reply.patchExpLength);
    list(m_config.patchSwitch, reply.patchSwitch, reply.patchSwitchLength);
    list(m_config.extraPackageList, reply.extraPackageList, reply.extraPackageLength);
    Send(connection, reply);
}

}  // namespace DemoServer
