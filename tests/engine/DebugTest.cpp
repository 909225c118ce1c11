// The log: kinds and codes, the main-thread handler for messages of other threads, the threaded
// handler, and format items.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "support/MemoryFull.h"
#include "system/Exception.h"

// Most tests here log through Debug and compare what two handlers, registered by the fixture,
// recorded. A message logged on the test's own thread reaches both lists at once. One logged on
// another thread reaches `threaded` at once but `main` only when a frame runs, so those tests join
// their threads first and then call Frame(). The memory test mostly reads captured stderr instead,
// and the Event test needs no fixture.
GC_MEMORY_FULL_OPERATORS

namespace EngineTests {
namespace {

// `thread` is the thread the handler ran on, which for `main` can differ from the one that logged.
struct Delivered {
    std::string condition;
    LogType type;
    std::thread::id thread;
};

class DebugTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_mainId = Application::logMessageReceived().Add(
            [this](const std::string& condition, const std::string&, LogType type) {
                // No lock is needed: this handler runs on the main thread, which is also the one
                // that reads the list.
                main.push_back({condition, type, std::this_thread::get_id()});
            });
        m_threadedId = Application::logMessageReceivedThreaded().Add(
            [this](const std::string& condition, const std::string&, LogType type) {
                // Several logging threads can be in this handler at once, so the push is guarded.
                // The tests read the list without the lock, after joining their threads.
                std::lock_guard guard(m_lock);
                threaded.push_back({condition, type, std::this_thread::get_id()});
            });
    }
    void TearDown() override {
        // Both handlers capture `this`, so they are removed before the fixture and its lists are
        // gone.
        Application::logMessageReceived().Remove(m_mainId);
        Application::logMessageReceivedThreaded().Remove(m_threadedId);
        EngineFixture::TearDown();
    }

    std::vector<Delivered> main;
    std::vector<Delivered> threaded;
    std::mutex m_lock;
    int32_t m_mainId = 0;
    int32_t m_threadedId = 0;
};

TEST_F(DebugTest, EachKindCarriesItsCode) {
    Debug::LogError("e");
    Debug::LogAssertion("a");
    Debug::LogWarning("w");
    Debug::Log("m");
    Debug::LogException(System::IO::IOException("failed to read file: a.lua"));
    Debug::LogException(std::runtime_error("plain"));
    ASSERT_EQ(main.size(), 6u);
    // The cast pins the numeric values of LogType as well as their order; both exceptions share
    // code 4.
    const int codes[] = {0, 1, 2, 3, 4, 4};
    for (size_t i = 0; i < main.size(); ++i) EXPECT_EQ(static_cast<int>(main[i].type), codes[i]) << i;
    EXPECT_EQ(main[4].condition, "System.IO.IOException: failed to read file: a.lua");
    // An exception from outside the System hierarchy is reported under the base name
    // System.Exception.
    EXPECT_EQ(main[5].condition, "System.Exception: plain");
    EXPECT_EQ(threaded.size(), 6u);
}

TEST_F(DebugTest, AMessageOfAnotherThreadReachesTheMainHandlerAtTheNextFrameOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id worker;
    std::thread t([&worker] {
        worker = std::this_thread::get_id();
        Debug::LogWarning("from the worker");
    });
    t.join();  // the message has been logged once the thread has ended

    ASSERT_EQ(threaded.size(), 1u);
    EXPECT_EQ(threaded[0].thread, worker) << "the threaded handler runs on the logging thread";
    EXPECT_TRUE(main.empty()) << "not before the next frame";

    Frame();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].condition, "from the worker");
    EXPECT_EQ(main[0].type, LogType::Warning);
    EXPECT_EQ(main[0].thread, mainThread);
    Frame();
    EXPECT_EQ(main.size(), 1u) << "delivered once";
}

TEST_F(DebugTest, MessagesOfManyThreadsAllArriveInTheirThreadsOrder) {
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // The text carries thread and index, such as "2:17", so that the order can be checked
            // after delivery.
            for (int i = 0; i < kEach; ++i) Debug::Log(std::to_string(t) + ":" + std::to_string(i));
        });
    }
    for (auto& t : threads) t.join();
    Frame();
    ASSERT_EQ(main.size(), static_cast<size_t>(kThreads * kEach));
    // next[t] is the index expected next from thread t. Threads may interleave: 0:0, 1:0, 0:1
    // passes, while 0:1 before 0:0 fails.
    std::vector<int> next(kThreads, 0);
    for (const auto& d : main) {
        const int t = std::stoi(d.condition.substr(0, d.condition.find(':')));
        const int i = std::stoi(d.condition.substr(d.condition.find(':') + 1));
        EXPECT_EQ(i, next[t]++);
    }
}

TEST_F(DebugTest, AFailingHandlerDoesNotStopTheLog) {
    const int32_t id = Application::logMessageReceived().Add([](const std::string&, const std::string&, LogType) {
        throw System::InvalidOperationException("bad handler");
    });
    Debug::Log("one");
    Debug::Log("two");
    Application::logMessageReceived().Remove(id);
    // Exactly two also means that the handler's own failure is not delivered as a further message.
    EXPECT_EQ(main.size(), 2u);
}

TEST_F(DebugTest, FormatItems) {
    Debug::LogFormat("{0} + {1} = {2}", 1, 2.5f, "three");
    // Doubled braces give single ones, and x02 writes 10 as two hex digits, 0a.
    Debug::LogFormat("{{literal}} {0} {1:x02}", true, 10);
    Debug::LogWarningFormat("{0,4}|", 7);
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].condition, "1 + 2.5 = three");
    EXPECT_EQ(main[1].condition, "{literal} True 0a");
    EXPECT_EQ(main[2].condition, "   7|");
    EXPECT_EQ(main[2].type, LogType::Warning);
    // In turn: an index past the only argument, an item left open, a lone closing brace, and an
    // index that is no number.
    EXPECT_THROW(Debug::LogFormat("{1}", 0), System::FormatException);
    EXPECT_THROW(Debug::LogFormat("{0", 0), System::FormatException);
    EXPECT_THROW(Debug::LogFormat("}", 0), System::FormatException);
    EXPECT_THROW(Debug::LogFormat("{x}", 0), System::FormatException);
}

TEST(EventTest, HandlersAddedOrRemovedWhileItRunsTakeEffectSafely) {
    Event<int> event;
    std::vector<std::string> calls;
    int32_t second = 0;
    // Invoke(1) runs this handler, which removes the second before its turn and adds one that must
    // wait. Invoke(2) calls that one once; the copy added during it waits again, and removing the
    // second again does nothing.
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    // `second` is captured by reference, so the first handler sees the id assigned here.
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
}

// With memory full, logging (a message, an exception's text, a behaviour's failure the frame catches)
// gives the prepared out-of-memory line instead of throwing std::bad_alloc out of the frame.
TEST_F(DebugTest, LoggingWithMemoryFullGivesTheOutOfMemoryLineAndNeverThrows) {
    // Allocation fails while this holds a value. It spans two Updates: `failing` fills it and
    // `freeing`, made later and so called later, empties it, leaving the frame to log the failure
    // in between.
    std::optional<MemoryFull> full;
    Ref<GameObject> owner = MakeRef<GameObject>("fails");
    auto* failing = owner->AddComponent<Recorder>(nullptr, "failing");
    auto* freeing = MakeRef<GameObject>("frees")->AddComponent<Recorder>(nullptr, "freeing");
    failing->onUpdate = [&full](Recorder&) {
        // With memory already full, building the exception's text may itself throw std::bad_alloc;
        // an exception leaves Update either way.
        full.emplace();
        throw std::runtime_error("an update that ran out of memory");
    };
    freeing->onUpdate = [&full](Recorder&) { full.reset(); };
    struct Case {
        const char* name;
        std::function<void()> log;
    };
    // The exceptions exist before memory runs out; their full texts would need more.
    const System::Exception systemFailure("an exception whose text cannot be made");
    const std::runtime_error failure("a failure whose text cannot be made");
    // The last case builds 100 characters, too long for a string's inline buffer, so the failure
    // comes from inside the callback.
    const Case cases[] = {
        {"message", [] { Debug::LogError("a message that cannot be copied"); }},
        {"exception", [&systemFailure] { Debug::LogException(systemFailure); }},
        {"std exception", [&failure] { Debug::LogException(failure); }},
        {"out of memory", [] { Debug::LogException(std::bad_alloc()); }},
        {"built", [] { Debug::LogBuilt(LogType::Error, [] { return std::string(100, 'x'); }); }},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        bool threw = false;
        try {
            // Declared inside the try so that memory is back before the catch block and before the
            // captured text is copied into a string.
            MemoryFull scope;
            c.log();
        } catch (...) {
            threw = true;
        }
        const std::string text = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(threw) << c.name;
        EXPECT_NE(text.find(Debug::kOutOfMemoryText), std::string::npos) << c.name << ": " << text;
    }
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Player::Instance().Step(0.1f));
    // Frees memory even if `freeing` was not called, since the checks below allocate.
    full.reset();
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find(Debug::kOutOfMemoryText), std::string::npos) << text;
    // Memory is back: the next message arrives whole.
    Debug::LogError("memory is back");
    // Only the last entry is compared, because earlier messages may have reached the list too.
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back().condition, "memory is back");
}

}  // namespace
}  // namespace EngineTests
