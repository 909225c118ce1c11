#include "DemoGameServer.h"

#include <chrono>
#include <cstdio>

#include "net/CommonData.h"
#include "net/messages/Challenge.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/KeyExchange.h"
#include "net/messages/MarshalData.h"
#include "net/messages/Response.h"
#include "net/security/Random.h"

namespace DemoServer {

using VASK::Common::Octets;
using VASK::Common::OctetsStream;

namespace {

Octets Text(const std::string& s) {
    return Octets(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

Octets RandomBytes(int32_t n) {
    Octets bytes;
    bytes.resize(n);
    VASK::Common::Security::Random::Fill(bytes.data(), static_cast<size_t>(n));
    return bytes;
}

Ref<VASK::CommonData> Raw(int32_t type, const std::vector<uint8_t>& body) {
    auto stream = MakeRef<OctetsStream>();
    stream->append(body.data(), body.size());
    return MakeRef<VASK::CommonData>(type, stream);
}

}  // namespace

DemoGameServer::DemoGameServer(DemoGameConfig config) : m_config(std::move(config)) {}

void DemoGameServer::OnAccept(Connection& connection) {
    connection.state = AwaitResponse;
    VASK::Challenge challenge;
    challenge.nonce = RandomBytes(16);
    challenge.version = m_config.version;
    challenge.res_version = Text(m_config.res_version);
    challenge.edition = Text(m_config.edition);
    challenge.resource_versions = m_config.resource_versions;
    challenge.algo = m_config.algo;
    challenge.server_time = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    Send(connection, challenge);
}

void DemoGameServer::OnMessage(Connection& connection, int32_t type, OctetsStream& body) {
    switch (type) {
        case VASK::Response::PROTOCOL_TYPE: {
            if (connection.state != AwaitResponse) return;
            VASK::Response response;
            response.unmarshal(body);
            const std::string user(response.identity.bytes().begin(), response.identity.bytes().end());
            std::string password(response.response.bytes().begin(), response.response.bytes().end());
            const bool ok = m_config.account.Matches(user, password);
            std::fill(password.begin(), password.end(), '\0');
            response.Wipe();
            {
                std::lock_guard guard(ReportLock());
                m_identities.push_back(user);
                if (!ok) ++m_refusals;
            }
            Changed();
            if (!ok) {
                std::printf("demo-server: login refused for \"%s\"\n", user.c_str());
                connection.state = Refused;
                Disconnect(connection, false);
                return;
            }
            connection.state = AwaitKeyExchange;
            VASK::KeyExchange exchange;
            exchange.nonce = RandomBytes(16);
            Send(connection, exchange);
            // The client switches its input to decompression when it handles this message and answers
            // only then; what the server sends meanwhile (a keep-alive reply) must wait for that answer,
            // since neither form would be read right while the switch is under way.
            Hold(connection);
            return;
        }
        case VASK::KeyExchange::PROTOCOL_TYPE: {
            if (connection.state != AwaitKeyExchange) return;
            VASK::KeyExchange answer;
            answer.unmarshal(body);
            connection.state = InGame;
            {
                std::lock_guard guard(ReportLock());
                m_nonces.push_back(answer.nonce.array());
                ++m_loggedIn;
            }
            Changed();
            // From here on everything this server sends is compressed, the frames held meanwhile first.
            StartCompressing(connection);
            return;
        }
        case VASK::KeepAlive::PROTOCOL_TYPE: {
            VASK::KeepAlive ping;
            ping.unmarshal(body);
            Send(connection, VASK::KeepAlive(ping.code));
            return;
        }
        default:
            return;
    }
}

int DemoGameServer::ForEachInGame(const std::function<void(Connection&)>& fn) {
    int n = 0;
    Run([&] {
        for (Connection* c : Connections()) {
            if (c->state != InGame) continue;
            fn(*c);
            ++n;
        }
    });
    return n;
}

int DemoGameServer::SendGameData(const std::vector<uint8_t>& data) { return Flood(1, data); }

int DemoGameServer::Flood(int count, const std::vector<uint8_t>& data) {
    VASK::GameDataSend message;
    message.data = Octets(std::span<const uint8_t>(data));
    return ForEachInGame([&](Connection& c) {
        for (int i = 0; i < count; ++i) Send(c, message);
    });
}

int DemoGameServer::SendRaw(int32_t type, const std::vector<uint8_t>& body) {
    const Ref<VASK::CommonData> message = Raw(type, body);
    return ForEachInGame([&](Connection& c) { Send(c, *message); });
}

int DemoGameServer::SendWrapped(int32_t type, const std::vector<uint8_t>& body) {
    VASK::MarshalData wrapper;
    const OctetsStream inner = Raw(type, body)->Encode();
    wrapper.data = Octets(inner.bytes());
    wrapper.localsid = 7;
    return ForEachInGame([&](Connection& c) { Send(c, wrapper); });
}

int DemoGameServer::LoggedIn() {
    std::lock_guard guard(ReportLock());
    return m_loggedIn;
}

int DemoGameServer::Refusals() {
    std::lock_guard guard(ReportLock());
    return m_refusals;
}

std::vector<std::vector<uint8_t>> DemoGameServer::ClientNonces() {
    std::lock_guard guard(ReportLock());
    return m_nonces;
}

std::vector<std::string> DemoGameServer::Identities() {
    std::lock_guard guard(ReportLock());
    return m_identities;
}

}  // namespace DemoServer
