// The session layer's pool work and helpers: deferred dispatch (Task), reconnecting (ReconnectTask),
// named states (State) and the server-side connect operation (Protocol::Server).

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "engine/core/Clock.h"
#include "net/ProtocolException.h"
#include "net/io/StreamIO.h"
#include "net/session/ReconnectTask.h"
#include "net/session/Session.h"
#include "net/session/State.h"
#include "net/session/Task.h"

using namespace NetTest;
using VASK::IO::Session;

namespace {

// A recording client whose message hook fails with a protocol error when told to.
class FailingClient : public RecordingClient {
public:
    void OnRecvProtocol(VASK::IO::Session* s, VASK::IO::Protocol* p) override {
        if (fail) throw VASK::IO::ProtocolException();
        RecordingClient::OnRecvProtocol(s, p);
    }
    bool fail = false;
};

// An open session of `client` over a loopback pair, served by a channel the test drives.
struct OpenSession {
    explicit OpenSession(Ref<FailingClient> c, int bufferBytes = 0) : pair(bufferBytes), client(std::move(c)) {
        Ref<Session> prototype = MakeRef<Session>(Ref<VASK::IO::Manager>(client));
        prototype->InitSession();
        session = System::RefAs<Session>(prototype->Clone());
        io = VASK::IO::StreamIO::Make(pair.client, session);
    }
    ~OpenSession() {
        io->Close();
        io->CloseSocket();
    }
    TcpPair pair;
    Ref<FailingClient> client;
    Ref<Session> session;
    Ref<VASK::IO::StreamIO> io;
};

class TaskTest : public ::testing::Test {
protected:
    VornicEngine::ManualClock clock{1'700'000'000'000};
    VornicEngine::ClockService::Scope scope{clock};
    Ref<FailingClient> client = MakeRef<FailingClient>();
};

TEST_F(TaskTest, RunRecordsTheWaitAndHandsTheMessageToItsManager) {
    OpenSession open(client, 4096);
    Ref<VASK::CommonData> message = RawMessage(300, {1, 2});
    auto task = MakeRef<VASK::IO::Task>(Ref<VASK::IO::Manager>(client), open.session, message);
    // A frame the socket takes only in part, and one queued behind it: the session wants a wake-up.
    ASSERT_TRUE(open.session->Send(*RawMessage(310, std::vector<uint8_t>(60000, 0x33))));
    ASSERT_TRUE(open.session->Send(*RawMessage(311, {1})));
    ASSERT_TRUE(Session::NeedWakeup());
    clock.AdvanceSeconds(7);
    task->run();
    EXPECT_EQ(message->time_wait, 7);
    ASSERT_EQ(client->Count(VASK::WM::WM_IOPROTOCOL), 1);
    EXPECT_EQ(client->Entries().back().type, 300);
    EXPECT_FALSE(Session::NeedWakeup());
    EXPECT_FALSE(open.session->IsClosing());
}

TEST_F(TaskTest, DispatchHandsTheMessageOverAtOnce) {
    OpenSession open(client);
    Ref<VASK::CommonData> message = RawMessage(301, {});
    VASK::IO::Task::Dispatch(*client, open.session.Get(), message.Get());
    EXPECT_EQ(client->Count(VASK::WM::WM_IOPROTOCOL), 1);
    EXPECT_EQ(message->time_wait, 0);
}

TEST_F(TaskTest, AProtocolErrorClosesTheSession) {
    OpenSession open(client);
    client->fail = true;
    auto task = MakeRef<VASK::IO::Task>(Ref<VASK::IO::Manager>(client), open.session, RawMessage(302, {}));
    task->run();
    EXPECT_TRUE(open.session->IsClosing());
    EXPECT_EQ(client->Count(VASK::WM::WM_IOPROTOCOL), 0);
}

TEST(ReconnectTaskTest, RunStartsANewConnectionForItsManager) {
    ResetPoll();
    int port = 0;
    const int listener = BindLoopback(4, port);
    auto client = MakeRef<RecordingClient>();
    client->SetHostName("127.0.0.1");
    client->SetPort(port);
    auto task = MakeRef<VASK::IO::ReconnectTask>(Ref<VASK::IO::Manager>(client), 5);
    task->run();
    for (int i = 0; i < 500 && client->Count(VASK::EVENT::EVENT_ADDSESSION) == 0; ++i) VASK::IO::PollIO::Poll(10000);
    EXPECT_EQ(client->Count(VASK::EVENT::EVENT_ADDSESSION), 1);
    const int accepted = ::accept(listener, nullptr, nullptr);
    EXPECT_GE(accepted, 0);
    if (accepted >= 0) ::close(accepted);
    ::close(listener);
    ResetPoll();
}

TEST(ProtocolServerTest, MakesASessionStartsNothingAndGivesNull) {
    auto client = MakeRef<RecordingClient>();
    const int32_t before = Session::LastSessionID();
    EXPECT_EQ(VASK::IO::Protocol::Server(Ref<VASK::IO::Manager>(client)), nullptr);
    EXPECT_EQ(Session::LastSessionID(), before + 1);  // a session was made, and took an id
    EXPECT_EQ(client->SessionCount(), 0);
    EXPECT_TRUE(client->Entries().empty());
}

TEST(StateTest, TypesAndTimeOut) {
    VASK::IO::State state(30);
    state.AddProtocolType(1);
    state.AddProtocolType(90);
    EXPECT_TRUE(state.TypePolicy(1));
    EXPECT_TRUE(state.TypePolicy(90));
    EXPECT_FALSE(state.TypePolicy(2));
    EXPECT_TRUE(state.TimePolicy(29));
    EXPECT_FALSE(state.TimePolicy(30));
    EXPECT_TRUE(VASK::IO::State(-1).TimePolicy(1'000'000));  // a negative time-out never runs out

    VASK::IO::State copy(state);
    state.AddProtocolType(2);  // the copy has a set of its own
    EXPECT_TRUE(copy.TypePolicy(90));
    EXPECT_FALSE(copy.TypePolicy(2));
    EXPECT_EQ(copy.Timeout(), 30);
}

TEST(StateTest, TheNamedStatesStayEmpty) {
    VASK::IO::State::Table table;
    table["LOGIN"] = MakeRef<VASK::IO::State>(10);
    VASK::IO::State::Import(table);  // a table exists from the start, so nothing is imported
    EXPECT_EQ(VASK::IO::State::Get("login"), nullptr);
    EXPECT_EQ(VASK::IO::State::Get("LOGIN"), nullptr);
}

}  // namespace
