// Sessions over a real loopback connection, driven by hand (no poll thread): the send paths, the
// receive path and the channel's reactions to the socket.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "NetTestSupport.h"
#include "net/io/StreamIO.h"
#include "net/session/Session.h"

using namespace NetTest;
using VASK::IO::Session;
using VASK::IO::StreamIO;

namespace {

// A live session (the clone of a prepared prototype) served by a channel over one end of a TCP
// pair; the test holds the other end and plays the poll thread itself.
struct LiveSession {
    explicit LiveSession(int bufferBytes = 0) : pair(bufferBytes) {
        client = MakeRef<RecordingClient>();
        prototype = MakeRef<Session>(Ref<VASK::IO::Manager>(client));
        prototype->InitSession();
        session = System::RefAs<Session>(prototype->Clone());
        io = StreamIO::Make(pair.client, session);
    }
    ~LiveSession() {
        // Closes the socket and breaks the session-channel link.
        io->Close();
        io->CloseSocket();
    }
    size_t OutputBytes() {
        std::lock_guard guard(session->ilock);
        return static_cast<size_t>(session->obuffer.size());
    }
    // Plays write cycles until everything buffered and queued is out, while `reader` drains the peer.
    void FlushAll() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!session->NoMoreData() && std::chrono::steady_clock::now() < deadline) {
            io->UpdateEvent();
            pollfd p{io->Channel(), POLLOUT, 0};
            if (::poll(&p, 1, 50) > 0) io->PollOut();
        }
    }
    // Feeds `bytes` from the peer and lets the channel read them.
    void Feed(const std::vector<uint8_t>& bytes) {
        pair.WritePeer(bytes);
        ASSERT_TRUE(pair.ClientReadable());
        io->PollIn();
    }

    TcpPair pair;
    Ref<RecordingClient> client;
    Ref<Session> prototype;
    Ref<Session> session;
    Ref<StreamIO> io;
};

std::vector<uint8_t> Body(size_t n, uint8_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

TEST(SessionTest, IdsRiseAndACloneTakesTheNextOne) {
    LiveSession live;
    EXPECT_GT(live.session->ID(), live.prototype->ID());
    const int32_t before = Session::LastSessionID();
    Ref<Session> another = MakeRef<Session>(Ref<VASK::IO::Manager>(live.client));
    EXPECT_EQ(another->ID(), before + 1);
}

TEST(SessionTest, OpeningTheChannelAddsTheSessionToItsManager) {
    LiveSession live;
    EXPECT_TRUE(live.client->Contains(live.session.Get()));
    EXPECT_FALSE(live.client->Contains(live.prototype.Get()));
    EXPECT_EQ(live.client->Count(VASK::EVENT::EVENT_ADDSESSION), 1);
}

TEST(SessionTest, SendsGoStraightToTheSocketInOrderWhenItTakesThem) {
    LiveSession live;
    ASSERT_TRUE(live.session->Send(*RawMessage(300, {1, 2, 3})));
    EXPECT_EQ(live.OutputBytes(), 0u);
    ASSERT_TRUE(live.session->Send(*RawMessage(301, {4})));
    EXPECT_EQ(live.OutputBytes(), 0u);
    EXPECT_EQ(live.session->QueuedFrames(), 0);

    const auto frames = DecodeFrames(live.pair.ReadPeer(Frame(300, {1, 2, 3}).size() + Frame(301, {4}).size()));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (std::pair<int32_t, std::vector<uint8_t>>{300, {1, 2, 3}}));
    EXPECT_EQ(frames[1], (std::pair<int32_t, std::vector<uint8_t>>{301, {4}}));
}

// The socket's buffers fill up: a partial write keeps its tail at the front of the output buffer,
// later frames queue behind it (even small ones that would fit), and once the peer reads, the
// write cycles deliver every frame intact and in order.
TEST(SessionTest, FramesThatWouldBlockWaitAndArriveIntactInOrder) {
    LiveSession live(4096);
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> sent;
    int32_t type = 400;
    while (live.OutputBytes() == 0) {
        ASSERT_LT(type, 600) << "the socket never filled";
        std::vector<uint8_t> body = Body(20000, static_cast<uint8_t>(type));
        ASSERT_TRUE(live.session->Send(*RawMessage(type, body)));
        sent.emplace_back(type++, std::move(body));
    }
    // A partial or refused direct write left bytes for the poll thread; the next frame queues.
    ASSERT_TRUE(live.session->Send(*RawMessage(type, {9})));
    sent.emplace_back(type++, std::vector<uint8_t>{9});
    EXPECT_EQ(live.session->QueuedFrames(), 1);
    ASSERT_TRUE(live.session->Send(*RawMessage(type, Body(30000, 1))));
    sent.emplace_back(type++, Body(30000, 1));
    EXPECT_EQ(live.session->QueuedFrames(), 2);

    size_t total = 0;
    for (const auto& [t, b] : sent) total += Frame(t, b).size();
    std::vector<uint8_t> received;
    std::thread reader([&] { received = live.pair.ReadPeer(total, 20000ms); });
    live.FlushAll();
    reader.join();
    EXPECT_TRUE(live.session->NoMoreData());
    EXPECT_EQ(DecodeFrames(received), sent);
    EXPECT_FALSE(live.session->IsClosing());
}

TEST(SessionTest, AFrameLargerThanTheOutputBufferIsRefused) {
    LiveSession live;
    NetLogCapture log;
    EXPECT_FALSE(live.session->Send(*RawMessage(500, Body(70000, 3))));
    EXPECT_EQ(live.OutputBytes(), 0u);
    EXPECT_EQ(live.session->QueuedFrames(), 0);
    EXPECT_EQ(log.CountContaining("exceeds the output buffer"), 1);
    // The session goes on working.
    ASSERT_TRUE(live.session->Send(*RawMessage(501, {1})));
    EXPECT_EQ(DecodeFrames(live.pair.ReadPeer(Frame(501, {1}).size())).size(), 1u);
}

TEST(SessionTest, AResetDuringADirectWriteFailsTheSendAndAbortsTheSession) {
    LiveSession live;
    NetLogCapture log;
    live.pair.ResetPeer();
    ASSERT_TRUE(live.pair.ClientReadable());  // the reset has arrived
    EXPECT_FALSE(live.session->Send(*RawMessage(600, {1, 2})));
    EXPECT_TRUE(live.session->IsClosing());
    EXPECT_EQ(live.OutputBytes(), 0u);
    EXPECT_EQ(live.client->Count(VASK::EVENT::EVENT_ABORTSESSION), 1);
    int warnings = 0;
    for (const auto& [level, line] : log.Lines()) warnings += level == VASK::NetLog::Level::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 2);
    // A closing session takes no more frames.
    EXPECT_FALSE(live.session->Send(*RawMessage(601, {3})));
}

struct ReceiveCase {
    const char* name;
    std::vector<std::vector<uint8_t>> reads;  // each delivered and read on its own
    std::vector<int32_t> dispatched;
    std::vector<size_t> handOvers;  // the messages handed to the manager together, per read that brought any
    bool closes;
};

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class ReceiveTest : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveTest, DecodesWhatArrives) {
    const ReceiveCase& c = GetParam();
    LiveSession live;
    for (const auto& bytes : c.reads) live.Feed(bytes);
    std::vector<int32_t> types;
    for (const auto& e : live.client->Entries()) {
        if (e.code == VASK::WM::WM_IOPROTOCOL) types.push_back(e.type);
    }
    EXPECT_EQ(types, c.dispatched);
    EXPECT_EQ(live.client->HandOvers(), c.handOvers);
    EXPECT_EQ(live.session->IsClosing(), c.closes);
    EXPECT_GT(live.session->getTimestamp(), 0);
}

// A directory reply (7101) is the one message read at decode time: a short body is a bad frame.
const std::vector<uint8_t> kBadFrame = Frame(7101, {0x01});

INSTANTIATE_TEST_SUITE_P(
    Frames, ReceiveTest,
    ::testing::Values(
        ReceiveCase{"split_in_the_header", {{0x80, 0x5A}, {0x01, 0x00}}, {90}, {1}, false},
        ReceiveCase{"split_before_the_body", {{0x80, 0x5A, 0x01}, {0x00}}, {90}, {1}, false},
        ReceiveCase{"split_in_the_body", {{0x22, 0x03, 0x01}, {0x02, 0x03}}, {34}, {1}, false},
        ReceiveCase{"several_in_one_read",
                    {Join({Frame(34, {1, 2}), Frame(1, {}), Frame(12345, {9})})},
                    {34, 1, 12345},
                    {3},
                    false},
        ReceiveCase{"a_frame_completed_with_whole_ones_after_it",
                    {{0x22, 0x03, 0x01}, Join({{0x02, 0x03}, Frame(35, {4}), Frame(36, {})})},
                    {34, 35, 36},
                    {3},
                    false},
        ReceiveCase{"reads_handed_over_one_by_one",
                    {Frame(34, {1}), Join({Frame(35, {2}), Frame(36, {3})})},
                    {34, 35, 36},
                    {1, 2},
                    false},
        ReceiveCase{
            "bad_frame_between_good_ones", {Join({Frame(34, {1}), kBadFrame, Frame(35, {2})})}, {34}, {1}, true},
        ReceiveCase{"bad_frame_first", {Join({kBadFrame, Frame(35, {2})})}, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionTest, NothingToReadIsNoClose) {
    LiveSession live;
    live.io->PollIn();  // the socket has nothing: try again next cycle
    EXPECT_FALSE(live.session->IsClosing());
}

// The peer's orderly close and its reset each end the link with the reason logged once.
class RemoteEndTest : public ::testing::TestWithParam<bool> {};

TEST_P(RemoteEndTest, IsLoggedOnceWithItsReasonDropsOutputAndClosesNextCycle) {
    const bool reset = GetParam();
    LiveSession live;
    NetLogCapture log;
    {
        std::lock_guard guard(live.session->ilock);
        const uint8_t pending[] = {1, 2, 3};
        live.session->obuffer.append(pending, sizeof(pending));
    }
    if (reset) {
        live.pair.ResetPeer();
    } else {
        live.pair.ClosePeer();
    }
    ASSERT_TRUE(live.pair.ClientReadable());
    live.io->PollIn();
    EXPECT_EQ(log.CountContaining("closed by remote host"), reset ? 0 : 1) << log.Joined();
    EXPECT_EQ(log.CountContaining("reset by remote host"), reset ? 1 : 0) << log.Joined();
    EXPECT_EQ(live.OutputBytes(), 0u);
    EXPECT_TRUE(live.session->IsClosing());

    const auto ev = live.io->UpdateEvent();
    EXPECT_TRUE(ev.POLLCLOSE());
    EXPECT_EQ(live.io->Channel(), -1);
    EXPECT_TRUE(live.io->Close());
    EXPECT_FALSE(live.client->Contains(live.session.Get()));
    EXPECT_EQ(live.client->Count(VASK::EVENT::EVENT_DELSESSION), 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, RemoteEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reset" : "OrderlyClose"; });

}  // namespace
