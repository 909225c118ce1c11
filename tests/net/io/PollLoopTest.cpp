// The poll loop run cycle by cycle on the test thread, and the connector.

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "net/io/PollIO.h"
#include "net/session/Session.h"

using namespace NetTest;
using VASK::IO::PollIO;
using VASK::IO::Session;

namespace {

// A listening socket on 127.0.0.1 that the test accepts from by hand.
struct Listener {
    Listener() { fd = BindLoopback(4, port); }
    ~Listener() {
        for (int p : peers) ::close(p);
        ::close(fd);
    }
    int Accept() {
        const int p = ::accept(fd, nullptr, nullptr);
        peers.push_back(p);
        return p;
    }
    int fd;
    int port;
    std::vector<int> peers;
};

class PollLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPoll();
        client = MakeRef<RecordingClient>();
    }
    void TearDown() override { ResetPoll(); }

    // Runs cycles until `condition` holds (at most a few seconds).
    bool CycleUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            PollIO::Poll(10000);
        }
        return condition();
    }

    Ref<Session> Connect(const std::string& host, int port) {
        client->SetHostName(host);
        client->SetPort(port);
        return Session::Client(Ref<VASK::IO::Manager>(client));
    }

    Ref<RecordingClient> client;
};

TEST_F(PollLoopTest, ANumericAddressConnectsAndTheCloneOpensOnACycle) {
    Listener server;
    Ref<Session> prototype = Connect("127.0.0.1", server.port);
    ASSERT_TRUE(prototype);
    EXPECT_EQ(PollIO::ChannelCount(), 1);  // the connect in progress, no lookup thread
    EXPECT_EQ(client->Count(VASK::EVENT::EVENT_ADDSESSION), 0);

    ASSERT_TRUE(CycleUntil([&] { return client->Count(VASK::EVENT::EVENT_ADDSESSION) == 1; }));
    const auto entries = client->Entries();
    EXPECT_GT(entries[0].sessionId, prototype->ID());
    EXPECT_FALSE(client->Contains(prototype.Get()));

    // The new channel joins at the next cycle and reads what the server sends.
    const int peer = server.Accept();
    const auto frame = Frame(77, {5, 6});
    ASSERT_EQ(::send(peer, frame.data(), frame.size(), 0), static_cast<ssize_t>(frame.size()));
    ASSERT_TRUE(CycleUntil([&] { return client->Count(VASK::WM::WM_IOPROTOCOL) == 1; }));
    EXPECT_EQ(client->Entries().back().type, 77);
    EXPECT_EQ(client->Entries().back().body, (std::vector<uint8_t>{5, 6}));
}

TEST_F(PollLoopTest, AFailedConnectAbortsTheRequestingSessionOnly) {
    Ref<Session> prototype = Connect("127.0.0.1", UnusedPort());
    ASSERT_TRUE(CycleUntil([&] { return client->Count(VASK::EVENT::EVENT_ABORTSESSION) == 1; }));
    EXPECT_EQ(client->Entries()[0].sessionId, prototype->ID());
    EXPECT_EQ(client->Count(VASK::EVENT::EVENT_ADDSESSION), 0);
    ASSERT_TRUE(CycleUntil([] { return PollIO::ChannelCount() == 0; }));
}

TEST_F(PollLoopTest, AHostNameIsResolvedOnAThreadOfItsOwn) {
    Listener server;
    Connect("localhost", server.port);
    // The lookup runs apart; its connect joins the poll once it has an address.
    ASSERT_TRUE(WaitFor([] { return PollIO::ChannelCount() == 1; }));
    ASSERT_TRUE(CycleUntil([&] {
        return client->Count(VASK::EVENT::EVENT_ADDSESSION) + client->Count(VASK::EVENT::EVENT_ABORTSESSION) == 1;
    }));
    // "localhost" may resolve to ::1 first, where nothing listens: then the one address tried fails.
    EXPECT_EQ(client->Entries().size(), 1u);
}

TEST_F(PollLoopTest, AHostNameThatDoesNotResolveAbortsTheRequest) {
    // An empty label: the resolver refuses the name itself, so no query leaves the machine.
    Ref<Session> prototype = Connect("no-such..host.invalid", 1);
    ASSERT_TRUE(WaitFor([&] { return client->Count(VASK::EVENT::EVENT_ABORTSESSION) == 1; }, 20000ms));
    EXPECT_EQ(client->Entries()[0].sessionId, prototype->ID());
}

TEST_F(PollLoopTest, AClosingSessionIsClosedOnceInTheNextCycle) {
    Listener server;
    Connect("127.0.0.1", server.port);
    ASSERT_TRUE(CycleUntil([&] { return client->Count(VASK::EVENT::EVENT_ADDSESSION) == 1; }));
    const int peer = server.Accept();
    PollIO::Poll(10000);  // the channel joins
    Ref<Session> live = client->GetSession();
    ASSERT_TRUE(live);
    ASSERT_TRUE(client->Close(live.Get()));
    PollIO::Poll(10000);
    EXPECT_EQ(client->Count(VASK::EVENT::EVENT_DELSESSION), 1);
    EXPECT_FALSE(client->Contains(live.Get()));
    EXPECT_EQ(PollIO::ChannelCount(), 0);
    PollIO::Poll(10000);
    EXPECT_EQ(client->Count(VASK::EVENT::EVENT_DELSESSION), 1);
    // The server reads an orderly close.
    char byte;
    EXPECT_EQ(::recv(peer, &byte, 1, 0), 0);
    // A closed session is refused by its manager.
    EXPECT_FALSE(client->Send(live.Get(), *RawMessage(5, {})));
    EXPECT_FALSE(client->Close(live.Get()));
}

TEST_F(PollLoopTest, InitTwiceStartsOneThreadAndCloseIOWithoutInitDoesNothing) {
    PollIO::CloseIO();
    EXPECT_EQ(VASK::Common::ThreadPool::ThreadCount(), 0);
    PollIO::Init();
    PollIO::Init();
    EXPECT_EQ(VASK::Common::ThreadPool::ThreadCount(), 1);
    const int32_t cycles = PollIO::PollCount();
    ASSERT_TRUE(WaitFor([&] { return PollIO::PollCount() > cycles + 2; }));
    PollIO::CloseIO();
    ASSERT_TRUE(WaitFor([] { return VASK::Common::ThreadPool::ThreadCount() == 0; }));
}

}  // namespace
