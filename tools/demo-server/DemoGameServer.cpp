/*
 * Takes each client through a login and then exchanges game messages with it. A new connection
 * gets a challenge; OnMessage moves its state from AwaitResponse to AwaitKeyExchange to InGame, or
 * drops it as Refused, and ignores login messages that come in another state. The handlers run on
 * the base class's server thread, and the public senders reach that thread through ForEachInGame.
 * Counters, nonces and names are shared with other threads under the report lock, and Changed
 * wakes whoever waits for them.
 */
#include "DemoGameServer.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "net/CommonData.h"
#include "net/commands/player_move.h"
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

// Wraps ready-made body bytes in a message of any type, so a type without a message class of its
// own can be sent too.
Ref<VASK::CommonData> Raw(int32_t type, const std::vector<uint8_t>& body) {
    auto stream = MakeRef<OctetsStream>();
    stream->append(body.data(), body.size());
    return MakeRef<VASK::CommonData>(type, stream);
}

// Little-endian game-command fields, as the client's fast path reads them.
class CommandBytes {
public:
    // Every command opens with its type in two bytes: 500 is 0x01F4 and is stored as F4 01.
    explicit CommandBytes(uint16_t type) { Put(type, 2); }
    CommandBytes& Int(int64_t v, int n) {
        Put(static_cast<uint64_t>(v), n);
        return *this;
    }
    CommandBytes& Float(float v) {
        uint32_t bits = 0;
        // Copies the bit pattern instead of converting the value: 1.5f becomes 0x3FC00000 and goes
        // out as 00 00 C0 3F.
        std::memcpy(&bits, &v, 4);
        Put(bits, 4);
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    // Appends the low n bytes of v, lowest first. Higher bytes are dropped without notice, and n
    // may be at most 8, since a shift by 64 bits is undefined. Negative values arrive as two's
    // complement, so -1 in two bytes is FF FF.
    void Put(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

}  // namespace

// Builds each command as its two-byte type followed by fields of fixed width, so the order and
// widths of the calls are the wire layout. The move, for example, takes 2 + 4 + 3 * 4 + 3 * 2 = 24
// bytes. In command 86 the field with the value 2 is the number of targets and must agree with the
// ids that follow it.
std::vector<std::vector<uint8_t>> DemoGameServer::WelcomeCommands() {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return {
        // 31: the server time stamp (time, shutdown time stamp).
        CommandBytes(31).Int(now, 4).Int(0, 4).bytes,
        // 26: object 1001 moves to (1.5, 0, -2.25).
        CommandBytes(26).Int(1001, 4).Float(1.5f).Float(0.0f).Float(-2.25f).Int(1, 2).Int(2, 2).Int(3, 2).bytes,
        // 116: object 2002 hurts object 1001 by 12.5.
        CommandBytes(116).Int(1001, 4).Int(2002, 4).Float(12.5f).bytes,
        // 86: object 1001 performs skill 301 at stage 1 on targets 2002 and 2003, facing 90.
        CommandBytes(86)
            .Int(1001, 4)
            .Int(301, 2)
            .Int(1, 1)
            .Int(1 | 4, 1)
            .Int(2, 1)
            .Int(2002, 4)
            .Int(2003, 4)
            .Int(90, 2)
            .bytes,
        // 500: a command the host does not decode (the scripts' general handler reads it).
        CommandBytes(500).Int(7, 4).bytes,
    };
}

DemoGameServer::DemoGameServer(DemoGameConfig config) : m_config(std::move(config)) {}

// The connection is already registered when this runs, and the challenge is the first thing it is
// sent. Each connection gets a fresh nonce of 16 random bytes.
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
            // A second response, or one after the login, is dropped unread, so a connection has
            // one attempt.
            if (connection.state != AwaitResponse) return;
            VASK::Response response;
            response.unmarshal(body);
            const std::string user(response.identity.bytes().begin(), response.identity.bytes().end());
            std::string password(response.response.bytes().begin(), response.response.bytes().end());
            const bool ok = m_config.account.Matches(user, password);
            // The local copy is overwritten as soon as the comparison is done, and Wipe is called
            // on the message for its own fields; the name is still needed for the report below.
            std::fill(password.begin(), password.end(), '\0');
            response.Wipe();
            {
                std::lock_guard guard(ReportLock());
                // The cut counts bytes, so it can fall inside a UTF-8 sequence. Names of refused
                // logins are kept as well.
                m_identities.push_back(user.substr(0, kKeptIdentityBytes));
                if (m_identities.size() > kKeptIdentities) m_identities.pop_front();
                if (!ok) ++m_refusals;
            }
            // Comes after the guarded block because Changed takes the report lock itself.
            Changed();
            if (!ok) {
                std::printf("demo-server: login refused for \"%s\"\n", LogSafeName(user).c_str());
                connection.state = Refused;
                // Disconnect destroys the Connection object, so the handler must return without
                // touching it again. Receive notices the closing by looking up the id.
                Disconnect(connection, false);
                return;
            }
            connection.state = AwaitKeyExchange;
            VASK::KeyExchange exchange;
            exchange.nonce = RandomBytes(16);
            // Has to come before Hold: once the connection is holding, the key exchange would be
            // queued too, and the client would never get the message whose answer ends the
            // holding.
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
                // The nonce and the count change under one lock. A caller woken by the new count
                // can send at once, but its job runs after this handler returns, so the welcome
                // commands still go out first.
                std::lock_guard guard(ReportLock());
                m_nonces.push_back(answer.nonce.array());
                ++m_loggedIn;
            }
            Changed();
            // From here on everything this server sends is compressed, the frames held meanwhile first.
            StartCompressing(connection);
            std::printf("demo-server: connection %d logged in\n", connection.id);
            if (m_config.sendWelcome) {
                VASK::GameDataSend message;
                for (const std::vector<uint8_t>& command : WelcomeCommands()) {
                    message.data = Octets(std::span<const uint8_t>(command));
                    Send(connection, message);
                }
                std::printf("demo-server: sent %zu game-data commands\n", WelcomeCommands().size());
            }
            std::fflush(stdout);
            return;
        }
        case VASK::KeepAlive::PROTOCOL_TYPE: {
            VASK::KeepAlive ping;
            ping.unmarshal(body);
            // Answered in every login state and before the log limit is asked, so a limited log
            // does not cost the client its reply. While the connection is holding, Send queues the
            // reply.
            Send(connection, VASK::KeepAlive(ping.code));
            if (!MayLog(connection)) return;
            std::printf("demo-server: keep-alive %d answered\n", static_cast<int>(ping.code));
            std::fflush(stdout);
            return;
        }
        case VASK::GameDataSend::PROTOCOL_TYPE: {
            VASK::GameDataSend data;
            data.unmarshal(body);
            if (!MayLog(connection)) return;
            const auto bytes = data.data.bytes();
            // The command type is the first two bytes, low byte first: E9 03 is 0x03E9 = 1001.
            // Data too short to hold a type is shown as -1.
            const int command = bytes.size() >= 2 ? bytes[0] | bytes[1] << 8 : -1;
            std::printf("demo-server: game data from the client: command %d, %zu bytes\n", command, bytes.size());
            // The two helpers recognise different command types and return an empty string for the
            // others, so at most one of them adds a second line.
            const std::string move = DescribeMoveCommand(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            if (!move.empty()) std::printf("%s\n", move.c_str());
            const std::string sendTime = CheckSendTime(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            if (!sendTime.empty()) std::printf("%s\n", sendTime.c_str());
            std::fflush(stdout);
            return;
        }
        default:
            if (!MayLog(connection)) return;
            std::printf("demo-server: message type %d from the client, %d bytes\n", static_cast<int>(type),
                        body.size());
            std::fflush(stdout);
            return;
    }
}

// Counts messages in windows of one clock second, separately for each connection. With 50 messages
// in one second, 20 are logged and 30 counted; the first message in a later second prints the 30
// and starts a new window. Call it once for each message, as every call that returns true uses up
// a place. It uses the steady clock, so setting the system time does not disturb the windows.
bool DemoGameServer::MayLog(Connection& connection) {
    const int64_t second =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (second != connection.logSecond) {
        if (connection.notLogged > 0) {
            std::printf("demo-server: connection %d: %llu messages not logged (at most %d a second)\n", connection.id,
                        static_cast<unsigned long long>(connection.notLogged), kLoggedMessagesPerSecond);
        }
        connection.logSecond = second;
        connection.loggedInSecond = 0;
        connection.notLogged = 0;
    }
    if (connection.loggedInSecond >= kLoggedMessagesPerSecond) {
        ++connection.notLogged;
        return false;
    }
    ++connection.loggedInSecond;
    return true;
}

// Runs fn on the server thread, which owns the connections, and blocks until it is done; that is
// why capturing n and fn by reference works. Connections still logging in are passed over and not
// counted.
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

std::string DemoGameServer::CheckSendTime(const std::vector<uint8_t>& command) {
    // Type in bytes 0 and 1, time in bytes 2 to 5, both low byte first; bytes after those are
    // ignored.
    if (command.size() < 2 || (command[0] | command[1] << 8) != kSendTimeCommand) return {};
    if (command.size() < 6) return "demo-server: send time: truncated (" + std::to_string(command.size()) + " bytes)";
    const uint32_t sent = static_cast<uint32_t>(command[2]) | static_cast<uint32_t>(command[3]) << 8 |
                          static_cast<uint32_t>(command[4]) << 16 | static_cast<uint32_t>(command[5]) << 24;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const uint32_t own = static_cast<uint32_t>(static_cast<uint64_t>(now) & 0xffffffffu);
    // The difference modulo 2^32, as the nearer of the two ways round.
    const int64_t apart = static_cast<int32_t>(own - sent);
    char line[200];
    std::snprintf(line, sizeof line, "demo-server: send time %u %s the server clock's milliseconds (%lld ms apart)",
                  sent, (apart >= -1000 && apart <= 1000) ? "matches" : "does not match",
                  static_cast<long long>(apart));
    return line;
}

std::string DemoGameServer::DescribeMoveCommand(const std::vector<uint8_t>& command) {
    if (command.size() < 2) return {};
    const int type = command[0] | command[1] << 8;
    if (type != VASK::player_move::COMMAND_TYPE && type != VASK::player_skill_move::COMMAND_TYPE) return {};
    VASK::player_move move;
    // The reader starts after the two type bytes. Both move types are read with the layout of
    // player_move.
    VASK::BinaryReader reader(std::span<const uint8_t>(command).subspan(2));
    char line[256];
    try {
        move.unmarshal(reader);
    } catch (const System::Exception&) {
        std::snprintf(line, sizeof line, "demo-server: move command %d: truncated (%zu bytes)", type, command.size());
        return line;
    }
    std::snprintf(line, sizeof line, "demo-server: move command %d: position (%g, %g, %g), flags 0x%04x, speed %g",
                  type, static_cast<double>(move.pos.x), static_cast<double>(move.pos.y),
                  static_cast<double>(move.pos.z), static_cast<unsigned>(move.flags),
                  static_cast<int16_t>(move.speed) / 256.0);
    return line;
}

int DemoGameServer::SendGameData(const std::vector<uint8_t>& data) { return Flood(1, data); }

// Queues all copies within one job on the server thread, so nothing is read from the clients in
// between. The result is the number of connections, not of messages: a count of 1000 with two
// clients in the game returns 2. A connection whose output passes the limit still counts, though
// Send drops the rest of its copies.
int DemoGameServer::Flood(int count, const std::vector<uint8_t>& data) {
    VASK::GameDataSend message;
    message.data = Octets(std::span<const uint8_t>(data));
    return ForEachInGame([&](Connection& c) {
        for (int i = 0; i < count; ++i) Send(c, message);
    });
}

int DemoGameServer::SendRaw(int32_t type, const std::vector<uint8_t>& body) {
    const Ref<VASK::CommonData> message = Raw(type, body);
    // The message is built once and encoded anew by each Send, since every connection compresses
    // its own output.
    return ForEachInGame([&](Connection& c) { Send(c, *message); });
}

int DemoGameServer::SendWrapped(int32_t type, const std::vector<uint8_t>& body) {
    VASK::MarshalData wrapper;
    // The inner message is encoded into a complete frame first, and those bytes become the
    // wrapper's data.
    const OctetsStream inner = Raw(type, body)->Encode();
    wrapper.data = Octets(inner.bytes());
    wrapper.localsid = 7;
    return ForEachInGame([&](Connection& c) { Send(c, wrapper); });
}

// A running total of completed logins; it does not go down when a client leaves.
int DemoGameServer::LoggedIn() {
    std::lock_guard guard(ReportLock());
    return m_loggedIn;
}

int DemoGameServer::Refusals() {
    std::lock_guard guard(ReportLock());
    return m_refusals;
}

// Returns a copy, so the caller can look through it while the server thread adds more. There is
// one entry for each completed key exchange.
std::vector<std::vector<uint8_t>> DemoGameServer::ClientNonces() {
    std::lock_guard guard(ReportLock());
    return m_nonces;
}

std::vector<std::string> DemoGameServer::Identities() {
    std::lock_guard guard(ReportLock());
    return {m_identities.begin(), m_identities.end()};
}

std::string DemoGameServer::LogSafeName(const std::string& name) {
    std::string safe;
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // In UTF-8 the bytes after the first of a sequence have the form 10xxxxxx. Characters are
        // counted at their other bytes, so C3 A9 counts once and the cut cannot split it.
        const bool continuation = (byte & 0xC0) == 0x80;
        // The first 64 characters compare as 0 to 63, so the start of the 65th makes the cut; a
        // name of exactly 64 characters gets no "...".
        if (!continuation && characters++ == kLoggedNameCharacters) {
            safe += "...";
            break;
        }
        if (byte == '"' || byte == '\\') {
            safe += '\\';
            safe += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // A line feed comes out as the four characters \x0a; with the end mark that takes five
            // of the eight bytes.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            safe += escaped;
        } else {
            safe += static_cast<char>(byte);
        }
    }
    return safe;
}

}  // namespace DemoServer
