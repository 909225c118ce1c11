// Messages and delayed calls by method name.

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "system/Boxed.h"

namespace EngineTests {
namespace {

class Receiver : public MonoBehaviour {
    SYSTEM_TYPE(Receiver, MonoBehaviour, "EngineTests.Receiver")
    COMPONENT_COPY(Receiver)
public:
    Receiver(CallLog* log, std::string label) {
        RegisterMessage("Hit", [log, label](System::Object* arg) {
            auto* boxed = System::As<System::Boxed<int32_t>>(arg);
            log->push_back(label + ".Hit(" + (boxed != nullptr ? std::to_string(boxed->Value) : "null") + ")");
        });
        RegisterMessage("Tick", [log, label] { log->push_back(label + ".Tick"); });
    }
};

// On "Chain", schedules its own "Tick" a little later.
class Chainer : public MonoBehaviour {
    SYSTEM_TYPE(Chainer, MonoBehaviour, "EngineTests.Chainer")
    COMPONENT_COPY(Chainer)
public:
    explicit Chainer(CallLog* log) {
        RegisterMessage("Chain", [this, log] {
            log->push_back("chain");
            Invoke("Tick", 0.05f);
        });
        RegisterMessage("Tick", [log] { log->push_back("chained.Tick"); });
    }
};

class MessageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_logId = Application::logMessageReceived().Add(
            [this](const std::string& condition, const std::string&, LogType type) {
                if (type == LogType::Error) errors.push_back(condition);
            });
        root = Make("root");
        mid = Make("mid");
        leaf = Make("leaf");
        mid->transform()->SetParent(root->transform());
        leaf->transform()->SetParent(mid->transform());
        root->AddComponent<Receiver>(&log, "root");
        mid->AddComponent<Receiver>(&log, "mid");
        leafReceiver = leaf->AddComponent<Receiver>(&log, "leaf");
    }
    void TearDown() override {
        Application::logMessageReceived().Remove(m_logId);
        EngineFixture::TearDown();
    }
    Ref<GameObject> root, mid, leaf;
    Receiver* leafReceiver = nullptr;
    CallLog errors;
    int32_t m_logId = 0;
};

TEST_F(MessageTest, SendBroadcastAndUpwardsReachTheRightObjects) {
    auto arg = System::Box<int32_t>(7);
    mid->SendMessage("Hit", arg.Get());
    root->BroadcastMessage("Hit");
    leaf->SendMessageUpwards("Tick");
    EXPECT_EQ(log, (CallLog{"mid.Hit(7)", "root.Hit(null)", "mid.Hit(null)", "leaf.Hit(null)", "leaf.Tick", "mid.Tick",
                            "root.Tick"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MessageTest, InactiveObjectsAndDisabledComponents) {
    leaf->SetActive(false);
    root->BroadcastMessage("Tick");
    leaf->SendMessage("Tick");
    mid->GetComponent<Receiver>()->Setenabled(false);
    mid->SendMessage("Tick");  // disabled components still receive messages
    EXPECT_EQ(log, (CallLog{"root.Tick", "mid.Tick", "mid.Tick"}));
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
    mid->SendMessage("Nobody");
    mid->SendMessage("Nobody", nullptr, SendMessageOptions::DontRequireReceiver);
    root->BroadcastMessage("Nobody");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("SendMessage Nobody has no receiver!"), std::string::npos);
}

TEST_F(MessageTest, InvokeRunsAfterItsDelayInScaledTime) {
    leafReceiver->Invoke("Tick", 0.25f);
    EXPECT_TRUE(leafReceiver->IsInvoking("Tick"));
    EXPECT_FALSE(leafReceiver->IsInvoking("Hit"));
    Frame();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "--", "--", "leaf.Tick", "--"}));
    EXPECT_FALSE(leafReceiver->IsInvoking());
}

TEST_F(MessageTest, InvokeRepeatingUntilCancelled) {
    leafReceiver->InvokeRepeating("Tick", 0.1f, 0.2f);
    for (int i = 0; i < 5; ++i) Frame();
    leafReceiver->CancelInvoke("Tick");
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "leaf.Tick", "--", "--", "leaf.Tick", "--", "--", "leaf.Tick", "--", "--"}));
    EXPECT_FALSE(leafReceiver->IsInvoking());
    EXPECT_THROW(leafReceiver->InvokeRepeating("Tick", 0, 0), System::ArgumentOutOfRangeException);
}

TEST_F(MessageTest, InvokeOfAnUnknownNameIsLoggedAndNotScheduled) {
    leafReceiver->Invoke("Missing", 0);
    EXPECT_FALSE(leafReceiver->IsInvoking());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Trying to Invoke method: Receiver.Missing couldn't be called.");
}

TEST_F(MessageTest, InvokesWaitWhileInactiveAndDieWithTheBehaviour) {
    leafReceiver->Invoke("Tick", 0.05f);
    leaf->SetActive(false);
    Frame();
    EXPECT_TRUE(leafReceiver->IsInvoking("Tick"));
    leaf->SetActive(true);
    Frame();
    auto* other = root->GetComponent<Receiver>();
    other->Invoke("Tick", 0.05f);
    Object::DestroyImmediate(root);
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "--", "leaf.Tick", "--"}));
    EXPECT_EQ(Player::Instance().invokeCount(), 0u);
}

// Frames with nothing due skip the calls; a call sooner than every pending one still fires on time,
// whether it is added between frames or by a handler while the calls run.
TEST_F(MessageTest, ASoonerCallThanThePendingOnesFiresOnTime) {
    leafReceiver->InvokeRepeating("Hit", 10.0f, 10.0f);
    Frame();
    leafReceiver->Invoke("Tick", 0.05f);
    Frame();
    auto* chainer = mid->AddComponent<Chainer>(&log);
    chainer->Invoke("Chain", 0.05f);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "--", "leaf.Tick", "--", "chain", "--", "chained.Tick", "--"}));
    EXPECT_TRUE(leafReceiver->IsInvoking("Hit"));
}

// Each behaviour's delayed calls are found without looking at anyone else's, also after calls that
// fired or were cancelled have left the list and the others moved up in it.
TEST_F(MessageTest, CancellingOneBehavioursCallsLeavesTheOthers) {
    auto* rootReceiver = root->GetComponent<Receiver>();
    auto* midReceiver = mid->GetComponent<Receiver>();
    rootReceiver->Invoke("Tick", 0.05f);  // fires in the first frame and leaves the list
    leafReceiver->InvokeRepeating("Tick", 0.05f, 0.1f);
    midReceiver->InvokeRepeating("Hit", 0.05f, 0.1f);
    leafReceiver->InvokeRepeating("Hit", 0.05f, 0.1f);
    midReceiver->Invoke("Tick", 10.0f);
    Frame();
    EXPECT_FALSE(rootReceiver->IsInvoking());
    EXPECT_TRUE(leafReceiver->IsInvoking("Hit"));
    EXPECT_TRUE(midReceiver->IsInvoking("Tick"));
    EXPECT_FALSE(midReceiver->IsInvoking("Missing"));
    leafReceiver->CancelInvoke("Hit");
    EXPECT_FALSE(leafReceiver->IsInvoking("Hit"));
    EXPECT_TRUE(leafReceiver->IsInvoking("Tick"));
    EXPECT_TRUE(midReceiver->IsInvoking("Hit"));
    log.clear();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "leaf.Tick", "mid.Hit(null)"}));
    midReceiver->CancelInvoke();
    EXPECT_FALSE(midReceiver->IsInvoking());
    EXPECT_TRUE(leafReceiver->IsInvoking());
    rootReceiver->Invoke("Tick", 0.0f);
    EXPECT_TRUE(rootReceiver->IsInvoking("Tick"));
    log.clear();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "leaf.Tick", "root.Tick"}));
    EXPECT_EQ(Player::Instance().invokeCount(), 1u);
}

// One-shot calls firing among repeating ones leave their places until the fired are as many as the
// live: across those compactions each behaviour still finds, cancels and fires only its own calls.
TEST_F(MessageTest, ATrickleOfOneShotCallsAmongRepeatingOnesKeepsEachBehavioursOwn) {
    auto* rootReceiver = root->GetComponent<Receiver>();
    auto* midReceiver = mid->GetComponent<Receiver>();
    for (int i = 0; i < 20; ++i) midReceiver->InvokeRepeating("Hit", 1000.0f, 1000.0f);
    for (int frame = 0; frame < 50; ++frame) {
        leafReceiver->Invoke("Tick", 0.0f);
        rootReceiver->Invoke("Tick", 0.0f);
        log.clear();
        Frame();
        ASSERT_EQ(log, (CallLog{"--", "leaf.Tick", "root.Tick"})) << "frame " << frame;
        EXPECT_EQ(Player::Instance().invokeCount(), 20u) << "frame " << frame;
        EXPECT_FALSE(leafReceiver->IsInvoking("Tick"));
        EXPECT_TRUE(midReceiver->IsInvoking("Hit"));
    }
    rootReceiver->Invoke("Tick", 0.0f);
    leafReceiver->Invoke("Tick", 0.0f);
    midReceiver->CancelInvoke("Hit");
    leafReceiver->CancelInvoke();
    EXPECT_FALSE(midReceiver->IsInvoking());
    EXPECT_TRUE(rootReceiver->IsInvoking("Tick"));
    EXPECT_EQ(Player::Instance().invokeCount(), 1u);
    log.clear();
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "root.Tick"}));
    EXPECT_TRUE(errors.empty());
}

// A component whose "Tick" handler may be replaced, from outside or by itself while it runs.
class Swapper : public MonoBehaviour {
    SYSTEM_TYPE(Swapper, MonoBehaviour, "EngineTests.Swapper")
    COMPONENT_COPY(Swapper)
public:
    explicit Swapper(CallLog* log) : m_log(log) { Use("first", false); }
    // The handler logs `label`; with `swapItself` it puts the "second" one in its place as it runs.
    void Use(const std::string& label, bool swapItself) {
        RegisterMessage("Tick", [this, label, swapItself] {
            m_log->push_back(label);
            if (swapItself) Use("second", false);
        });
    }
    void AddOther() {
        RegisterMessage("Other", [] {});
    }
    // The whole registry replaced, as a copy's constructor does with the methods it keeps.
    void Reassign(MessageHandlers handlers) { Extra().messages = std::move(handlers); }

private:
    CallLog* m_log;
};

struct HandlerChangeCase {
    const char* name;
    void (*change)(Swapper&);
    CallLog expected;  // what three repeating calls ran, the change made after the first
};

class InvokeHandlerChangeTest : public MessageTest, public ::testing::WithParamInterface<HandlerChangeCase> {};

// A repeating call keeps the handler it found until the name stands for another one.
TEST_P(InvokeHandlerChangeTest, ARepeatingCallRunsTheHandlerItsNameStandsForNow) {
    auto* swapper = Make("swapper")->AddComponent<Swapper>(&log);
    Ref<GameObject> keep(swapper->gameObject());
    swapper->InvokeRepeating("Tick", 0.0f, 0.05f);  // due again by every frame
    Frame();
    GetParam().change(*swapper);
    Frame();
    Frame();
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InvokeHandlerChangeTest,
    ::testing::Values(HandlerChangeCase{"NoChange", [](Swapper&) {}, {"--", "first", "--", "first", "--", "first"}},
                      HandlerChangeCase{"AnotherNameAdded",
                                        [](Swapper& s) { s.AddOther(); },
                                        {"--", "first", "--", "first", "--", "first"}},
                      HandlerChangeCase{"ReplacedFromOutside",
                                        [](Swapper& s) { s.Use("replaced", false); },
                                        {"--", "first", "--", "replaced", "--", "replaced"}},
                      HandlerChangeCase{"ReplacesItselfAsItRuns",
                                        [](Swapper& s) { s.Use("swapping", true); },
                                        {"--", "first", "--", "swapping", "--", "second"}}),
    [](const ::testing::TestParamInfo<HandlerChangeCase>& info) { return std::string(info.param.name); });

// A handler found by name stays callable when its name is given another handler or none; it says
// it was retired, so whoever kept it looks the name up again.
TEST(MessageHandlersTest, AReplacedOrRemovedHandlerIsRetiredAndStillCallable) {
    MessageHandlers handlers;
    int calls = 0;
    handlers.Register("a", std::function<void()>([&calls] { ++calls; }));
    handlers.Register("b", std::function<void()>([] {}));
    const MessageHandlers::Call* first = handlers.Find("a");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->retired());
    handlers.Register("b", std::function<void()>([] {}));
    EXPECT_FALSE(first->retired());
    handlers.Register("a", std::function<void()>([&calls] { calls += 10; }));
    EXPECT_TRUE(first->retired());
    (*first)(nullptr);
    EXPECT_EQ(calls, 1);
    const MessageHandlers::Call* second = handlers.Find("a");
    ASSERT_NE(second, first);
    (*second)(nullptr);
    EXPECT_EQ(calls, 11);
    handlers.Unregister("a");
    EXPECT_TRUE(second->retired());
    EXPECT_EQ(handlers.Find("a"), nullptr);
    (*second)(nullptr);
    EXPECT_EQ(calls, 21);
}

// What counts as a retirement, for those who keep found handlers across many registries: a handler
// replaced or removed, or a registry with handlers assigned over; not a new name, nor a removal of
// an unknown one, nor an assignment over an empty registry.
TEST(MessageHandlersTest, RetirementsCountReplacedRemovedAndDroppedHandlers) {
    struct Step {
        const char* name;
        void (*change)(MessageHandlers& handlers);
        bool retires;
    };
    const Step steps[] = {
        {"a new name", [](MessageHandlers& h) { h.Register("b", std::function<void()>([] {})); }, false},
        {"a replaced one", [](MessageHandlers& h) { h.Register("a", std::function<void()>([] {})); }, true},
        {"an unknown name removed", [](MessageHandlers& h) { h.Unregister("missing"); }, false},
        {"a removed one", [](MessageHandlers& h) { h.Unregister("b"); }, true},
        {"assigned over", [](MessageHandlers& h) { h = MessageHandlers(); }, true},
        {"assigned over when empty", [](MessageHandlers& h) { h = MessageHandlers(); }, false},
    };
    MessageHandlers handlers;
    handlers.Register("a", std::function<void()>([] {}));
    for (const Step& step : steps) {
        const uint32_t before = MessageHandlers::Retirements();
        step.change(handlers);
        EXPECT_EQ(MessageHandlers::Retirements() != before, step.retires) << step.name;
    }
}

// A delayed call keeps its handler across a registry assigned over (a component's copy does that):
// the call finds its name again in the registry it has now, and never runs the dropped one.
TEST_F(MessageTest, ADelayedCallFindsItsNameAgainAfterTheRegistryIsAssignedOver) {
    auto* swapper = Make("swapper")->AddComponent<Swapper>(&log);
    Ref<GameObject> keep(swapper->gameObject());
    swapper->InvokeRepeating("Tick", 0.0f, 0.05f);
    Frame();
    MessageHandlers fresh;
    fresh.Register("Tick", std::function<void()>([this] { log.push_back("fresh"); }));
    swapper->Reassign(std::move(fresh));
    Frame();
    EXPECT_EQ(log, (CallLog{"--", "first", "--", "fresh"}));
}

}  // namespace
}  // namespace EngineTests
