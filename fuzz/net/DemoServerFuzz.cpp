// Any bytes from a peer of the demo game server, in segments of any size: the server reads them on one
// connection (logging in when they say so) and either serves it or closes it; nothing escapes and
// what it keeps stays bounded.

#include <cstddef>
#include <cstdint>
#include <algorithm>

#include "DemoGameServer.h"
#include "net/NetLog.h"

namespace {

class FuzzedServer : public DemoServer::DemoGameServer {
public:
    using DemoGameServer::DemoGameServer;
    using ServerBase::AddConnection;
    using ServerBase::Connections;
    using ServerBase::Disconnect;
    using ServerBase::Receive;

    DemoServer::Connection* Find(int id) {
        for (DemoServer::Connection* c : Connections()) {
            if (c->id == id) return c;
        }
        return nullptr;
    }
};

DemoServer::DemoGameConfig Config() {
    DemoServer::DemoGameConfig config;
    config.account = DemoServer::DemoAccount("demo", "demo-pass");
    return config;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VASK::NetLog::SetSink([](VASK::NetLog::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the segment size the socket delivers.
    const size_t segment = 1 + data[0] % 64;
    ++data;
    --size;
    // A server of its own for every input (never started: no socket, no thread), so that nothing one
    // input leaves behind hides as a leak in the next.
    FuzzedServer server(Config());
    // A connection without a socket: what the server sends stays in its output buffer.
    const int id = server.AddConnection(-1).id;
    for (size_t at = 0; at < size; at += segment) {
        DemoServer::Connection* connection = server.Find(id);
        if (connection == nullptr) break;  // closed for bad input
        server.Receive(*connection, data + at, std::min(segment, size - at));
    }
    if (DemoServer::Connection* connection = server.Find(id)) server.Disconnect(*connection, false);
    if (server.ReceivedMessages().size() > DemoServer::ServerBase::kKeptMessages) __builtin_trap();
    return 0;
}
