// The process's exit with entities still alive (support/ExitOrder.h): an entity leaves the world's
// pass, its timer list and its behaviours in its destructor, whoever releases it last.

#include <ostream>
#include <tuple>
#include <vector>

#include "EntityFixture.h"
#include "support/ExitOrder.h"

namespace {

using VornicEngine::GameObject;

// Static objects are destroyed in the reverse order of their construction. Priority 101, the
// earliest open to user code, builds this vector before statics of default priority, so the
// entities it holds are released after those statics are gone.
__attribute__((init_priority(101))) std::vector<Ref<GameObject>> s_heldToTheEnd;

struct ExitCase {
    const char* name;
    void (*add)(EntityFixture& world, ECObjectComponent& entity);
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

// The using declarations make the fixture's helpers public, because the lambdas in kCases are not
// members of this class.
class EntityExitOrderTest : public EntityFixture,
                            public ::testing::WithParamInterface<std::tuple<ExitCase, ExitOrder::Holder>> {
public:
    using EntityFixture::Entity;
    using EntityFixture::Step;
    using EntityFixture::TableRef;
};

const ExitCase kCases[] = {
    {"Started", [](EntityFixture&, ECObjectComponent&) {}},
    {"Moving",
     [](EntityFixture&, ECObjectComponent& e) {
         e.AddMoveBehavior(BehaviorSubType::None, {100, 0, 0}, 1.0f, nullptr);
     }},
    {"WithARegion", [](EntityFixture&, ECObjectComponent& e) { e.AddRegion(1, -10, -10, 10, 10); }},
    {"WithATimer",
     [](EntityFixture& w, ECObjectComponent& e) {
         // The cast holds because the test body passes *this, which is an EntityExitOrderTest.
         auto& t = static_cast<EntityExitOrderTest&>(w);
         e.AddTimer(100.0f, true, t.TableRef("function() end"), ECObjectComponent::NoRef);
     }},
};

TEST_P(EntityExitOrderTest, TheProcessExitsCleanlyWithTheEntityAlive) {
    const auto& [exitCase, holder] = GetParam();
    ExitOrder::ExpectCleanExit(holder, s_heldToTheEnd, [&] {
        ECObjectComponent* e = Entity({0, 0, 0});
        exitCase.add(*this, *e);
        Step(2);
        // This reference is taken before m_objects is cleared, so the entity outlives the
        // fixture's list and the returned reference alone passes it on to the chosen holder.
        Ref<GameObject> go(e->gameObject());
        m_objects.clear();
        return go;
    });
}

INSTANTIATE_TEST_SUITE_P(Entities, EntityExitOrderTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ExitOrder::Holders()),
                         ExitOrder::CaseAndHolderName());

}  // namespace
