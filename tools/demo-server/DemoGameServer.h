#pragma once
// The demo game server: on every connection it sends the login challenge, checks the login
// response against its one account, sends the key exchange, holds what it would send until the
// client has answered the key exchange, and from that answer on compresses everything it sends with
// MPPC. It answers keep-alives (unless told to
// stop answering) and sends game-data messages on request.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "DemoAccount.h"
#include "ServerBase.h"

namespace DemoServer {

struct DemoGameConfig {
    DemoAccount account;
    uint32_t version = 1;
    std::string res_version = "1.0.0";
    std::string edition = "demo";
    std::map<int32_t, int32_t> resource_versions = {{1, 100}};
    int8_t algo = 1;
    // Sends WelcomeCommands() to each client that logs in.
    bool sendWelcome = false;
};

class DemoGameServer : public ServerBase {
public:
    // Where a connection is in the login.
    enum LoginState : int { AwaitResponse = 0, AwaitKeyExchange = 1, InGame = 2, Refused = 3 };

    explicit DemoGameServer(DemoGameConfig config);

    // Sends a game-data message (type 34) with `data` to every connection in the game; returns how many.
    int SendGameData(const std::vector<uint8_t>& data);
    // Sends `count` game-data messages of `data` to every connection in the game.
    int Flood(int count, const std::vector<uint8_t>& data);
    // Sends a raw message of any type with `body` to every connection in the game.
    int SendRaw(int32_t type, const std::vector<uint8_t>& body);
    // Sends a wrapper message (type 56) carrying the frame of a raw message of `type` with `body`.
    int SendWrapped(int32_t type, const std::vector<uint8_t>& body);

    // The game-data commands sent after a login: a server time stamp (31), a move (26), a hurt (116),
    // a skill perform with a target list and a direction (86) and one the client does not decode (500).
    static std::vector<std::vector<uint8_t>> WelcomeCommands();

    // The log line for a move command the client sent (types 1 and 116): its type, position,
    // flags and speed (8.8 fixed point, shown as units per second); a command too short for its
    // fields says so. Empty for the other commands.
    // The game command that carries a move's send time (the client's low 32 bits of its milliseconds
    // from the epoch) and the line that tells whether it is within a second of this server's clock;
    // empty for any other command.
    static constexpr int kSendTimeCommand = 1001;
    static std::string CheckSendTime(const std::vector<uint8_t>& command);
    static std::string DescribeMoveCommand(const std::vector<uint8_t>& command);

    // A login name as the log shows it: cut to kLoggedNameCharacters characters (UTF-8 sequences kept
    // whole, "..." marking the cut), control characters, quotes and backslashes escaped, so a name
    // cannot forge or break a log line.
    static constexpr size_t kLoggedNameCharacters = 64;
    static std::string LogSafeName(const std::string& name);
    // The most login names Identities keeps (the newest), each cut to kKeptIdentityBytes.
    static constexpr size_t kKeptIdentities = 256;
    static constexpr size_t kKeptIdentityBytes = 256;
    // The most messages of one connection a second whose lines the log takes: a peer sending many
    // small frames cannot grow the log without bound; how many were left out is told in one line
    // when the connection's next logged second begins.
    static constexpr int kLoggedMessagesPerSecond = 20;

    int LoggedIn();
    int Refusals();
    // The 16-byte nonces the clients answered the key exchange with, in order.
    std::vector<std::vector<uint8_t>> ClientNonces();
    // The login names the responses carried, in order, the newest kKeptIdentities (never the passwords).
    std::vector<std::string> Identities();

protected:
    void OnAccept(Connection& connection) override;
    void OnMessage(Connection& connection, int32_t type, VASK::Common::OctetsStream& body) override;

private:
    // Whether this message of `connection` may be logged (see kLoggedMessagesPerSecond).
    static bool MayLog(Connection& connection);
    int ForEachInGame(const std::function<void(Connection&)>& fn);

    DemoGameConfig m_config;
    int m_loggedIn = 0;
    int m_refusals = 0;
    std::vector<std::vector<uint8_t>> m_nonces;
    std::deque<std::string> m_identities;
};

}  // namespace DemoServer
