// The quest bridge against libVelmora's quest stand-in: the server's quest lists and variable
// updates reach the quest code, its time callbacks read the time manager, and its notifications
// become one command 22 with the same bytes.
#include "app/startup/TaskInterface.h"

#include <gtest/gtest.h>

#include "app/startup/ECGameInst.h"
#include "system/NativeLibrary.h"
#include "engine/core/Clock.h"
#include "net/commands/cmd_task_notify.h"
#include "system/Exception.h"

namespace {

NativeEntry<int32_t (*)(char*, int32_t)> s_describe{"exp_task_Describe"};
NativeEntry<void (*)()> s_reset{"exp_task_Reset"};

// Asks twice: the call with a null buffer and size 0 supplies the text's length, and the second
// call fills a buffer one byte longer for the terminating zero. That zero is popped afterwards so
// that string searches see only the text.
std::string Describe() {
    std::string out(static_cast<size_t>(s_describe(nullptr, 0)) + 1, '\0');
    s_describe(out.data(), static_cast<int32_t>(out.size()));
    out.pop_back();
    return out;
}

// Appends the value low byte first, whatever the host's byte order: 1234 (0x4D2) becomes D2 04 00
// 00.
void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Builds a quest list record: each list is preceded by its own 32-bit byte count, and the time
// stamp closes the record. Lists of 2, 1 and 3 bytes give 6 + 3 * 4 + 4 = 22 bytes.
std::vector<uint8_t> TaskData(const std::vector<uint8_t>& a, const std::vector<uint8_t>& f,
                              const std::vector<uint8_t>& t, int32_t ts) {
    std::vector<uint8_t> out;
    for (const auto* list : {&a, &f, &t}) {
        U32(out, static_cast<uint32_t>(list->size()));
        out.insert(out.end(), list->begin(), list->end());
    }
    U32(out, static_cast<uint32_t>(ts));
    return out;
}

struct Sent {
    int32_t type;
    uint32_t size;
    std::vector<uint8_t> bytes;
};

class TaskBridge : public ::testing::Test {
protected:
    void SetUp() override {
        s_reset();
        m_clock.SetUtcNowMilliseconds(1700000000000);
        TaskInterface::SetCommandSink([this](const VASK::Command& cmd) {
            // The cast is to a reference, so a command of another class throws std::bad_cast
            // instead of being recorded.
            const auto& notify = dynamic_cast<const VASK::cmd_task_notify&>(cmd);
            m_sent.push_back({cmd.getCommandType(), notify.size, notify.placeholder});
        });
        TaskInterface::Init();
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        TaskInterface::SetCommandSink(nullptr);
        s_reset();
    }

    VornicEngine::ManualClock m_clock;
    // Declared after m_clock, so it is destroyed first and never outlives the clock it refers to.
    VornicEngine::ClockService::Scope m_scope{m_clock};
    std::vector<Sent> m_sent;
};

TEST_F(TaskBridge, QuestListsReachTheQuestCode) {
    struct Case {
        const char* name;
        std::vector<uint8_t> a, f, t;
        int32_t ts;
        const char* expected;
    };
    const Case cases[] = {
        {"three lists", {1, 2}, {0xAB}, {9, 8, 7}, 1234, "active=0102 finished=ab times=090807 ts=1234"},
        {"three empty lists", {}, {}, {}, -5, "active= finished= times= ts=-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = TaskData(c.a, c.f, c.t, c.ts);
        VASK::BinaryReader br(bytes);
        TaskInterface::OnCmd_TaskData(br);
        EXPECT_NE(Describe().find(c.expected), std::string::npos) << Describe();
    }
    // rfind with position 0 matches only at the start of the text. The count is 2 after two
    // accepted records, one per case; TaskInterface::Init in SetUp does not add to it.
    EXPECT_EQ(Describe().rfind("init=2 ", 0), 0u) << Describe();
}

TEST_F(TaskBridge, TimeCallbacksReadTheTimeManager) {
    ECTimeManager& time = ECGameInst::Instance().TimeMgr;
    time.SetServerTime(1700000100, 0);
    time.SetTimeZoneBias(-480);
    const auto bytes = TaskData({}, {}, {}, 1);
    VASK::BinaryReader br(bytes);
    TaskInterface::OnCmd_TaskData(br);
    const std::string d = Describe();
    EXPECT_NE(d.find(" curtime=" + std::to_string(static_cast<uint32_t>(time.GetServerGMTTime())) + " "),
              std::string::npos)
        << d;
    // An eight-digit prefix of a ten-digit time accepts 1700000100 to 1700000199. This ties the
    // value to the server time set above, and shows that the bias is not mixed in: even 480
    // seconds would leave that range.
    EXPECT_NE(d.find(" curtime=17000001"), std::string::npos) << d;
    EXPECT_NE(d.find(" bias=-480 "), std::string::npos) << d;
    EXPECT_EQ(TaskInterface::GetCurTime_member(), static_cast<uint32_t>(time.GetServerGMTTime()));
    // The time manager belongs to the game singleton and outlives this test, so the bias is put
    // back for later ones.
    time.SetTimeZoneBias(0);
}

TEST_F(TaskBridge, VariableUpdatesComeBackAsOneNotifyCommand) {
    struct Case {
        std::vector<uint8_t> data;
    };
    const Case cases[] = {{{1, 2, 3, 4, 5}}, {{}}};
    for (const Case& c : cases) {
        m_sent.clear();
        // The length prefix is two bytes, low byte first; the fixed zero high byte limits the data
        // to 255 bytes.
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(c.data.size()), 0};
        bytes.insert(bytes.end(), c.data.begin(), c.data.end());
        VASK::BinaryReader br(bytes);
        TaskInterface::OnCmd_HostTaskData(br);
        ASSERT_EQ(m_sent.size(), 1u);
        EXPECT_EQ(m_sent[0].type, 22);
        EXPECT_EQ(m_sent[0].size, c.data.size());
        EXPECT_EQ(m_sent[0].bytes, c.data);
    }
}

TEST_F(TaskBridge, MalformedRecordsRaise) {
    // In order: no bytes at all, a count of 5 with only two bytes behind it, and a whole record
    // that loses its last byte in the loop.
    const std::vector<std::vector<uint8_t>> taskData = {{}, {5, 0, 0, 0, 1, 2}, TaskData({1}, {2}, {3}, 0)};
    for (size_t i = 0; i < taskData.size(); ++i) {
        auto bytes = taskData[i];
        if (i == 2) bytes.pop_back();  // the time stamp cut short
        VASK::BinaryReader br(bytes);
        EXPECT_THROW(TaskInterface::OnCmd_TaskData(br), System::Exception) << i;
    }
    const std::vector<uint8_t> varData = {3, 0, 1};
    VASK::BinaryReader br(varData);
    EXPECT_THROW(TaskInterface::OnCmd_HostTaskData(br), System::Exception);
    // Still zero after three rejected records: a record that fails part way is not handed to the
    // quest code.
    EXPECT_EQ(Describe().rfind("init=0 ", 0), 0u);
}

TEST_F(TaskBridge, EveryRegisteredCallbackIsKept) {
    // Compared with a starting size because the list is static and SetUp has already registered
    // callbacks; a second Init adds three entries and replaces none.
    const size_t before = TaskInterface::m_Delegates.size();
    TaskInterface::Init();
    EXPECT_EQ(TaskInterface::m_Delegates.size(), before + 3);
}

}  // namespace
