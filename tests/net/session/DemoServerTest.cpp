// The demo game server as a peer sees it: where its output turns compressed, what a bad frame does,
// how much it keeps, and what it does when the process has no descriptors left.

#include <dirent.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "DemoGameServer.h"
#include "NetTestSupport.h"
#include "net/commands/player_move.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/KeyExchange.h"
#include "net/messages/Response.h"
#include "net/security/Decompress.h"

using namespace NetTest;

namespace {

constexpr const char* kUser = "bob";
constexpr const char* kPassword = "pw-42";

// A plain TCP peer of the server, speaking frames by hand.
struct Peer {
    explicit Peer(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = LoopbackAddress(port);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    }
    ~Peer() {
        if (fd >= 0) ::close(fd);
    }
    void Write(const std::vector<uint8_t>& bytes) const {
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void Write(const VASK::IO::Protocol& message) const { Write(message.Encode().array()); }
    // Reads until `frames` plain frames are whole (or the time-out passes) and returns them.
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> ReadFrames(size_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            while (Ref<VASK::IO::Protocol> p = VASK::IO::Protocol::Decode(plain)) {
                auto* raw = System::As<VASK::CommonData>(p.Get());
                got.emplace_back(p->getProtocolType(), raw->GetData()->array());
            }
            if (got.size() >= frames) break;
            std::vector<uint8_t> bytes = ReadSome(50ms);
            if (bytes.empty() && Closed()) break;
            VASK::Common::Octets chunk{std::span<const uint8_t>(bytes)};
            if (decompressing) inflater.Update(chunk);
            plain.append(chunk.data(), static_cast<size_t>(chunk.size()));
        }
        auto result = std::move(got);
        got.clear();
        return result;
    }
    std::vector<uint8_t> ReadSome(std::chrono::milliseconds wait) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return {};
        uint8_t chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) {
            closed = true;
            return {};
        }
        return {chunk, chunk + n};
    }
    bool Closed() const { return closed; }
    // Waits for the server's orderly close.
    bool SeesClose() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!closed && std::chrono::steady_clock::now() < deadline) ReadSome(50ms);
        return closed;
    }
    // Logs in up to the server's key exchange, which is left unanswered.
    void UpToKeyExchange() {
        ASSERT_EQ(ReadFrames(1).at(0).first, 1);  // the challenge
        VASK::Response response;
        response.identity = VASK::Common::Octets(std::string(kUser));
        response.response = VASK::Common::Octets(std::string(kPassword));
        Write(response);
        ASSERT_EQ(ReadFrames(1).at(0).first, 2);  // the key exchange
    }
    // Answers the key exchange, switching this peer's input to decompression first, as the client does.
    void AnswerKeyExchange() {
        decompressing = true;
        VASK::KeyExchange answer;
        answer.nonce.resize(16);
        Write(answer);
    }

    int fd = -1;
    bool connected = false;
    bool closed = false;
    bool decompressing = false;
    VASK::Common::Security::Decompress inflater;
    VASK::IO::Stream plain;
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> got;
};

class DemoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DemoServer::DemoGameConfig config;
        config.account = DemoServer::DemoAccount(kUser, kPassword);
        server = std::make_unique<DemoServer::DemoGameServer>(config);
        server->Start();
    }
    void TearDown() override { server->Stop(); }
    std::unique_ptr<DemoServer::DemoGameServer> server;
};

// A keep-alive the client sent before it switched its input is answered after the switch, compressed,
// like every later frame.
TEST_F(DemoServerTest, OutputTurnsCompressedExactlyAtTheKeyExchangeAnswer) {
    Peer peer(server->Port());
    peer.UpToKeyExchange();
    peer.Write(VASK::KeepAlive(7));
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(90) == 1; }, 5000ms));
    EXPECT_TRUE(peer.ReadSome(100ms).empty());  // nothing is sent while the client switches
    peer.AnswerKeyExchange();
    ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 5000ms));
    ASSERT_EQ(server->SendGameData({1, 2, 3}), 1);
    const auto frames = peer.ReadFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (std::pair<int32_t, std::vector<uint8_t>>{90, {7}}));
    EXPECT_EQ(frames[1].first, 34);
}

// A frame that cannot be read closes that connection only; the server goes on serving others.
TEST_F(DemoServerTest, ABadFrameClosesOnlyItsConnection) {
    const std::vector<std::vector<uint8_t>> bad = {
        {0x03, 0x00},                          // a login response with no body
        {0x5A, 0x00},                          // a keep-alive (type 90 in one byte) with no body
        {0x80, 0x5A, 0x00},                    // the same in the usual two-byte type
        {0x9B, 0xBD, 0x00},                    // a directory reply with no body
        {0x22, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF},  // a body no buffer can hold
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        Peer peer(server->Port());
        ASSERT_EQ(peer.ReadFrames(1).at(0).first, 1);
        peer.Write(bad[i]);
        EXPECT_TRUE(peer.SeesClose()) << "case " << i;
        EXPECT_TRUE(server->WaitFor([&] { return server->BadInputCloses() == static_cast<int>(i) + 1; }, 5000ms))
            << "case " << i;
    }
    Peer fresh(server->Port());
    EXPECT_EQ(fresh.ReadFrames(1).at(0).first, 1);  // still serving
}

TEST_F(DemoServerTest, AFrameLongerThanThePendingInputBoundCloses) {
    Peer peer(server->Port());
    ASSERT_EQ(peer.ReadFrames(1).at(0).first, 1);
    std::vector<uint8_t> header = {0x22, 0xE0, 0x00, 0x20, 0x00, 0x00};  // a 2 MiB body announced
    peer.Write(header);
    std::vector<uint8_t> chunk(65536, 0x11);
    for (int i = 0; i < 32 && !peer.Closed(); ++i) {
        if (::send(peer.fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
    }
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_EQ(server->BadInputCloses(), 1);
}

TEST_F(DemoServerTest, KeepsOnlyTheNewestReceivedMessages) {
    Peer peer(server->Port());
    ASSERT_EQ(peer.ReadFrames(1).at(0).first, 1);
    const int total = static_cast<int>(DemoServer::ServerBase::kKeptMessages) + 100;
    std::vector<uint8_t> frames;
    for (int i = 0; i < total; ++i) {
        const auto frame = Frame(300, {static_cast<uint8_t>(i)});
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    peer.Write(frames);
    ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(300) == total; }, 5000ms));
    const auto kept = server->ReceivedMessages();
    ASSERT_EQ(kept.size(), DemoServer::ServerBase::kKeptMessages);
    EXPECT_EQ(kept.back().body, std::vector<uint8_t>{static_cast<uint8_t>(total - 1)});
}

// A peer that logs in and never reads lets the server's output pile up: past its bound the server
// closes that peer (a reset), keeps serving others, and holds no more of it.
TEST_F(DemoServerTest, APeerThatNeverReadsIsClosedOnceItsOutputPassesTheBound) {
    Peer peer(server->Port());
    peer.UpToKeyExchange();
    peer.AnswerKeyExchange();
    ASSERT_TRUE(server->WaitFor([&] { return server->LoggedIn() == 1; }, 5000ms));
    // Keep-alives it never reads the answers of, and game data more than the bound and any socket buffer.
    for (int i = 0; i < 100; ++i) peer.Write(VASK::KeepAlive(static_cast<int16_t>(i)));
    std::vector<uint8_t> chunk(64 << 10);  // bytes compression cannot shrink
    uint32_t noise = 12345;
    for (uint8_t& byte : chunk) byte = static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 24);
    const int rounds = static_cast<int>(2 * DemoServer::ServerBase::kMaxPendingOutput / chunk.size()) + 64;
    for (int i = 0; i < rounds && server->OpenConnections() > 0; ++i) server->SendGameData(chunk);
    EXPECT_TRUE(server->WaitFor([&] { return server->OutputOverflowCloses() == 1; }, 5000ms));
    EXPECT_TRUE(server->WaitFor([&] { return server->OpenConnections() == 0; }, 5000ms));
    Peer fresh(server->Port());
    EXPECT_EQ(fresh.ReadFrames(1).at(0).first, 1);  // still serving
}

// Refused logins: the log names the login cut and escaped, so a name cannot forge a line; the names
// kept are bounded in number and size.
TEST_F(DemoServerTest, RefusedNamesAreLoggedSafelyAndKeptBounded) {
    struct Case {
        std::string name;
        std::string logged;
    };
    const std::string long64(64, 'a');
    const Case cases[] = {
        {"bob", "bob"},
        {"mallory\ndemo-server: connection 1 logged in", "mallory\\x0ademo-server: connection 1 logged in"},
        {"tab\tcr\r\x7f", "tab\\x09cr\\x0d\\x7f"},
        {"quote\" back\\", "quote\\\" back\\\\"},
        {long64, long64},
        {long64 + "b", long64 + "..."},
        // 64 characters of two bytes each stay whole; the 65th goes.
        {std::string(128, 'x').replace(0, 128,
                                       [] {
                                           std::string s;
                                           for (int i = 0; i < 65; ++i) s += "\xc3\xa9";
                                           return s;
                                       }()),
         [] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "\xc3\xa9";
             return s + "...";
         }()},
    };
    for (const Case& c : cases) EXPECT_EQ(DemoServer::DemoGameServer::LogSafeName(c.name), c.logged) << c.name;

    testing::internal::CaptureStdout();
    const int logins = static_cast<int>(DemoServer::DemoGameServer::kKeptIdentities) + 8;
    for (int i = 0; i < logins; ++i) {
        Peer peer(server->Port());
        ASSERT_EQ(peer.ReadFrames(1).at(0).first, 1);
        VASK::Response response;
        const std::string name = i == 0 ? "evil\nforged line" : std::to_string(i) + std::string(1000, 'n');
        response.identity = VASK::Common::Octets(name);
        response.response = VASK::Common::Octets(std::string("wrong"));
        peer.Write(response);
        ASSERT_TRUE(peer.SeesClose()) << i;
    }
    ASSERT_TRUE(server->WaitFor([&] { return server->Refusals() == logins; }, 5000ms));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("demo-server: login refused for \"evil\\x0aforged line\"\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("\nforged line"), std::string::npos);
    const std::vector<std::string> kept = server->Identities();
    ASSERT_EQ(kept.size(), DemoServer::DemoGameServer::kKeptIdentities);
    EXPECT_EQ(kept.back().size(), DemoServer::DemoGameServer::kKeptIdentityBytes);
    EXPECT_EQ(kept.back().rfind(std::to_string(logins - 1), 0), 0u);
}

// The highest descriptor number open now.
int HighestOpenDescriptor() {
    int highest = 2;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (dirent* entry = ::readdir(dir)) highest = std::max(highest, std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return highest;
}

TEST_F(DemoServerTest, OutOfDescriptorsItStopsAcceptingUntilOneFrees) {
    auto first = std::make_unique<Peer>(server->Port());
    ASSERT_TRUE(server->WaitFor([&] { return server->AcceptedCount() == 1; }, 5000ms));
    // The server is done with the first peer (its challenge has arrived) before the descriptors run out:
    // the sanitizers' own checks on the server thread may need a descriptor.
    ASSERT_FALSE(first->ReadSome(5000ms).empty()) << "the challenge";
    const int waiting = ::socket(AF_INET, SOCK_STREAM, 0);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(HighestOpenDescriptor() + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> filler;  // every lower free number taken too
    for (int fd; (fd = ::dup(waiting)) >= 0;) filler.push_back(fd);

    sockaddr_in a = LoopbackAddress(server->Port());
    ASSERT_EQ(::connect(waiting, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);  // into the backlog
    const bool paused = server->WaitFor([&] { return server->AcceptPaused(); }, 5000ms);
    const int64_t cycles = server->LoopCycles();
    std::this_thread::sleep_for(300ms);
    const int64_t spent = server->LoopCycles() - cycles;

    // Descriptors free again (the server's own for the first peer among them): the waiting peer is taken.
    // Nothing runs while none is free but plain calls: the sanitizers' checks may need a descriptor.
    for (int fd : filler) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    first.reset();
    const bool accepted = server->WaitFor([&] { return server->AcceptedCount() == 2; }, 5000ms);
    ::close(waiting);

    EXPECT_TRUE(paused);
    EXPECT_LT(spent, 50) << "the server thread kept polling a listener it cannot serve";
    EXPECT_TRUE(accepted);
}

}  // namespace

// A peer flooding small frames gets at most the bound's messages a second into the log; the next
// second's first line says how many were left out.
TEST_F(DemoServerTest, AFloodOfFramesIsLoggedAtABoundedRate) {
    using Server = DemoServer::DemoGameServer;
    testing::internal::CaptureStdout();
    Peer peer(server->Port());
    ASSERT_TRUE(peer.connected);
    peer.UpToKeyExchange();
    peer.AnswerKeyExchange();
    VASK::GameDataSend data;
    data.data = VASK::Common::Octets(std::vector<uint8_t>{3, 0, 42, 0});
    constexpr int kFrames = 2000;
    std::vector<uint8_t> burst;
    for (int i = 0; i < kFrames; ++i) {
        const std::vector<uint8_t> frame = data.Encode().array();
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    const auto start = std::chrono::steady_clock::now();
    peer.Write(burst);
    const bool received = server->WaitFor([&] { return server->ReceivedCount(34) >= kFrames; }, 10000ms);
    server->Run([] {});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    // One more frame in a later second brings the count of what was left out.
    std::this_thread::sleep_for(1100ms);
    peer.Write(data);
    server->WaitFor([&] { return server->ReceivedCount(34) >= kFrames + 1; }, 5000ms);
    server->Run([] {});
    std::fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(received);
    size_t logged = 0;
    for (size_t at = output.find("game data from the client"); at != std::string::npos;
         at = output.find("game data from the client", at + 1))
        ++logged;
    const size_t spanned = static_cast<size_t>(seconds.count()) + 3;
    EXPECT_GE(logged, static_cast<size_t>(Server::kLoggedMessagesPerSecond));
    EXPECT_LE(logged, spanned * Server::kLoggedMessagesPerSecond) << "not one line a frame";
    EXPECT_NE(output.find("messages not logged (at most 20 a second)"), std::string::npos) << output.substr(0, 2000);
}

// Each move command the client sends is logged as one line with its type, position, flags and speed.
TEST_F(DemoServerTest, LogsEachMoveCommandItReceives) {
    VASK::player_move move;
    move.pos = {1.5f, -2, 0.25f};
    move.flags = 0x0090;
    move.speed = 0x0280;  // 2.5 in 8.8 fixed point
    VASK::player_skill_move skill;
    skill.flags = 0x0840;  // with the face direction
    skill.speed = 0xFF00;  // -1
    std::vector<uint8_t> truncated = move.Encode();
    truncated.resize(20);
    struct Case {
        std::vector<uint8_t> command;
        std::string line;
    };
    const Case cases[] = {
        {move.Encode(), "demo-server: move command 1: position (1.5, -2, 0.25), flags 0x0090, speed 2.5"},
        {skill.Encode(), "demo-server: move command 116: position (0, 0, 0), flags 0x0840, speed -1"},
        {truncated, "demo-server: move command 1: truncated (20 bytes)"},
        {{3, 0, 42, 0, 0, 0}, ""},  // not a move
        {{1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DemoServer::DemoGameServer::DescribeMoveCommand(c.command), c.line);

    // Over the connection: the line appears in the server's output.
    testing::internal::CaptureStdout();
    Peer peer(server->Port());
    ASSERT_TRUE(peer.connected);
    peer.UpToKeyExchange();
    peer.AnswerKeyExchange();
    VASK::GameDataSend data;
    data.data = VASK::Common::Octets(move.Encode());
    peer.Write(data);
    const bool received = server->WaitFor([&] { return server->ReceivedCount(34) >= 1; }, 5000ms);
    // A message is counted before it is handled: a step on the server thread waits for the handling.
    server->Run([] {});
    std::fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(received);
    EXPECT_NE(output.find(cases[0].line + "\n"), std::string::npos) << output;
}
