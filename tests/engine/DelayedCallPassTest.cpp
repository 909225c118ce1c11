// The frame's pass over delayed calls while the calls themselves change what the pass walks: a call
// (or a script it runs) deactivates or activates its own or another object, moves it, destroys it or
// its behaviour, cancels or adds calls, replaces handlers. Each case runs for a registered method and
// for a closure, since the pass keeps a method's receiver in the pending call and a closure's handler.

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

constexpr float kEveryFrame = 0.05f;  // a frame is 0.1 s: a repeating call is due in every frame

// "Tick" is a registered method, "Chime" a closure; each logs the label and runs `once` (then drops it).
class Caller : public MonoBehaviour {
    SYSTEM_TYPE(Caller, MonoBehaviour, "EngineTests.Caller")
    COMPONENT_COPY(Caller)
public:
    Caller(CallLog* log, std::string label) : m_log(log), m_label(std::move(label)) {
        RegisterMessage<&Caller::Tick>("Tick");
        RegisterMessage("Chime", [this] { Tick(); });
    }
    std::function<void(Caller&)> once;
    const std::string& label() const { return m_label; }

private:
    void Tick() {
        m_log->push_back(m_label);
        if (!once) return;
        auto run = std::move(once);
        once = nullptr;
        run(*this);
    }

    CallLog* m_log;
    std::string m_label;
};

class DelayedCallPass;

struct PassCase;
void PrintTo(const PassCase& pass, std::ostream* out);

struct PassCase {
    const char* name;
    // Run by a's call in the second frame (a, b and c are called in that order; b's object is a
    // child of `holder`; `spare` is an inactive object).
    void (*action)(DelayedCallPass& f);
    CallLog expected;  // the second and third frames
};

class DelayedCallPass : public EngineFixture, public ::testing::WithParamInterface<std::tuple<PassCase, const char*>> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        holder = Make("holder");
        spare = Make("spare");
        spare->SetActive(false);
        a = Add("a");
        b = Add("b");
        c = Add("c");
        b->transform()->SetParent(holder->transform());
    }

public:
    Ref<GameObject> Add(const std::string& label) {
        Ref<GameObject> go = Make(label);
        go->AddComponent<Caller>(&log, label)->InvokeRepeating(method(), 0.0f, kEveryFrame);
        return go;
    }
    static Caller* Of(const Ref<GameObject>& go) { return go->GetComponent<Caller>(); }
    const char* method() const { return std::get<1>(GetParam()); }
    CallLog& calls() { return log; }

    Ref<GameObject> holder, spare, a, b, c;
    // A behaviour the case made (kept alive by the case).
    Ref<Caller> made;
};

void PrintTo(const PassCase& pass, std::ostream* out) { *out << pass.name; }

TEST_P(DelayedCallPass, EachCallSeesTheStateTheCallsBeforeItLeft) {
    const PassCase& pass = std::get<0>(GetParam());
    Frame();
    ASSERT_EQ(log, (CallLog{"--", "a", "b", "c"}));
    log.clear();
    Of(a)->once = [this, &pass](Caller&) { pass.action(*this); };
    Frame();
    Frame();
    EXPECT_EQ(log, pass.expected);
    // A frame more, for what the end of the last one released (ASan reads any call left behind).
    Frame();
}

const PassCase kPassCases[] = {
    {"DeactivatesALaterObject", [](DelayedCallPass& f) { f.b->SetActive(false); }, {"--", "a", "c", "--", "a", "c"}},
    {"DeactivatesAndReactivatesALaterObject",
     [](DelayedCallPass& f) {
         f.b->SetActive(false);
         f.b->SetActive(true);
     },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    {"DeactivatesItsOwnObject",
     [](DelayedCallPass& f) { f.a->SetActive(false); },
     {"--", "a", "b", "c", "--", "b", "c"}},
    {"DeactivatesALaterObjectsParent",
     [](DelayedCallPass& f) { f.holder->SetActive(false); },
     {"--", "a", "c", "--", "a", "c"}},
    {"MovesALaterObjectUnderAnInactiveOne",
     [](DelayedCallPass& f) { f.b->transform()->SetParent(f.spare->transform()); },
     {"--", "a", "c", "--", "a", "c"}},
    // b's call, later in the same pass, switches c off and on again: c is called as it is then.
    {"ALaterCallReactivatesWhatAnEarlierOneDeactivated",
     [](DelayedCallPass& f) {
         f.c->SetActive(false);
         DelayedCallPass::Of(f.b)->once = [&f](Caller&) { f.c->SetActive(true); };
     },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    // b's call deactivates a, which was already called in this pass.
    {"ALaterCallDeactivatesAnEarlierObject",
     [](DelayedCallPass& f) { DelayedCallPass::Of(f.b)->once = [&f](Caller&) { f.a->SetActive(false); }; },
     {"--", "a", "b", "c", "--", "b", "c"}},
    {"DisablesALaterBehaviour",  // a disabled behaviour still gets its calls
     [](DelayedCallPass& f) { DelayedCallPass::Of(f.b)->Setenabled(false); },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    {"DestroysALaterObjectAtOnce",
     [](DelayedCallPass& f) { Object::DestroyImmediate(f.b); },
     {"--", "a", "c", "--", "a", "c"}},
    {"DestroysItsOwnObjectAtOnce",
     [](DelayedCallPass& f) { Object::DestroyImmediate(f.a); },
     {"--", "a", "b", "c", "--", "b", "c"}},
    {"DestroysALaterObjectAtTheFramesEnd",
     [](DelayedCallPass& f) { Object::Destroy(f.b); },
     {"--", "a", "b", "c", "--", "a", "c"}},
    {"DestroysALaterBehaviourAlone",
     [](DelayedCallPass& f) { Object::DestroyImmediate(DelayedCallPass::Of(f.b)); },
     {"--", "a", "c", "--", "a", "c"}},
    // The destroyed behaviour is released at the end of the frame: its new call goes with it.
    {"GivesADestroyedBehaviourACall",
     [](DelayedCallPass& f) {
         Caller* gone = DelayedCallPass::Of(f.b);
         Object::DestroyImmediate(gone);
         gone->InvokeRepeating(f.method(), 0.0f, kEveryFrame);
     },
     {"--", "a", "c", "--", "a", "c"}},
    {"CancelsALaterBehavioursCalls",
     [](DelayedCallPass& f) { DelayedCallPass::Of(f.b)->CancelInvoke(); },
     {"--", "a", "c", "--", "a", "c"}},
    // The new call goes to the end of the list and is due at once.
    {"CancelsAndAddsAgainItsOwnCall",
     [](DelayedCallPass& f) {
         Caller* self = DelayedCallPass::Of(f.a);
         self->CancelInvoke();
         self->InvokeRepeating(f.method(), 0.0f, kEveryFrame);
     },
     {"--", "a", "b", "c", "a", "--", "b", "c", "a"}},
    {"AddsAnObjectWithACallDueAtOnce",
     [](DelayedCallPass& f) { f.Add("d").Reset(); },
     {"--", "a", "b", "c", "d", "--", "a", "b", "c", "d"}},
    {"AddsAnObjectWithACallAndDeactivatesIt",
     [](DelayedCallPass& f) { f.Add("d")->SetActive(false); },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    // A behaviour given its call before it is on an object waits for one that is active.
    {"GivesACallToABehaviourOnNoObjectThenAddsIt",
     [](DelayedCallPass& f) {
         f.made = MakeRef<Caller>(&f.calls(), "e");
         f.made->InvokeRepeating(f.method(), 0.0f, kEveryFrame);
         f.spare->AddComponentRef(f.made);
         DelayedCallPass::Of(f.b)->once = [&f](Caller&) { f.spare->SetActive(true); };
     },
     {"--", "a", "b", "c", "e", "--", "a", "b", "c", "e"}},
    {"GivesACallToABehaviourOnNoObject",
     [](DelayedCallPass& f) {
         f.made = MakeRef<Caller>(&f.calls(), "e");
         f.made->InvokeRepeating(f.method(), 0.0f, kEveryFrame);
     },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    // The behaviour made with a call goes before it is ever added: its call goes with it.
    {"DropsABehaviourOnNoObjectThatHasACall",
     [](DelayedCallPass& f) { MakeRef<Caller>(&f.calls(), "e")->InvokeRepeating(f.method(), 0.0f, kEveryFrame); },
     {"--", "a", "b", "c", "--", "a", "b", "c"}},
    {"ReplacesALaterBehavioursHandlers",
     [](DelayedCallPass& f) {
         Caller* later = DelayedCallPass::Of(f.b);
         later->RegisterMessage("Tick", [&f] { f.calls().push_back("b2"); });
         later->RegisterMessage("Chime", [&f] { f.calls().push_back("b2"); });
     },
     {"--", "a", "b2", "c", "--", "a", "b2", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, DelayedCallPass,
                         ::testing::Combine(::testing::ValuesIn(kPassCases), ::testing::Values("Tick", "Chime")),
                         [](const ::testing::TestParamInfo<std::tuple<PassCase, const char*>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace EngineTests
