// Object names are stored once and shared by every object of that name; each object's name still
// behaves as its own value: renaming one never renames another, any bytes survive, lookups by name
// read the text, and stored names go once nothing holds them, on any thread.

#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ObjectName.h"

namespace EngineTests {
namespace {

using ObjectNameTest = EngineFixture;

class NamedPlain final : public MonoBehaviour {};

using namespace std::string_literals;

// Texts a script may give a name: the empty one, embedded NUL bytes, bytes that are no valid text,
// long ones (beyond any small-string room) and one that looks like a path.
const std::vector<std::string> kTexts = {
    ""s, "a"s, "with\0nul"s, "\0"s, "\xff\xfe bytes"s, std::string(300, 'x'), "a/b"s, "New Game Object"s};

TEST_F(ObjectNameTest, EveryTextReadsBackAsGivenOnObjectsAndComponents) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        Ref<GameObject> made = Make(text);
        EXPECT_EQ(made->name(), text);
        Ref<GameObject> renamed = Make("before");
        renamed->Setname(text);
        EXPECT_EQ(renamed->name(), text);
        // A component reads its object's name, and keeps it once detached (a non-object name).
        Ref<NamedPlain> component(renamed->AddComponent<NamedPlain>());
        EXPECT_EQ(component->name(), text);
        Object::DestroyImmediate(component.Get());
        EXPECT_EQ(component->name(), text);
        component->Setname(text + "!");
        EXPECT_EQ(component->name(), text + "!");
    }
}

TEST_F(ObjectNameTest, RenamingOneObjectLeavesTheOthersOfThatName) {
    Ref<GameObject> a = Make("shared");
    Ref<GameObject> b = Make("shared");
    Ref<GameObject> clone = Object::Instantiate(a.Get());
    clone->Setname("shared");
    Ref<NamedPlain> held(b->AddComponent<NamedPlain>());
    a->Setname("renamed");
    EXPECT_EQ(a->name(), "renamed");
    EXPECT_EQ(b->name(), "shared");
    EXPECT_EQ(clone->name(), "shared");
    // The component that outlives its object keeps the name it had, as its own.
    Object::DestroyImmediate(b.Get());
    b.Reset();
    Frame();
    EXPECT_EQ(held->name(), "shared");
    held->Setname("its own");
    EXPECT_EQ(held->name(), "its own");
    EXPECT_EQ(clone->name(), "shared");
    // Setting a name to itself, and to the empty one, keep values apart too.
    clone->Setname(clone->name());
    EXPECT_EQ(clone->name(), "shared");
    clone->Setname("");
    EXPECT_EQ(clone->name(), "");
    EXPECT_EQ(a->name(), "renamed");
}

TEST_F(ObjectNameTest, FindByNameAndPathReadsTheWholeText) {
    Ref<GameObject> nul = Make("x\0y"s);
    Ref<GameObject> plainX = Make("x");
    Ref<GameObject> child = Make("c\0d"s);
    child->transform()->SetParent(nul->transform());
    EXPECT_EQ(GameObject::Find("x\0y"s), nul.Get());
    EXPECT_EQ(GameObject::Find("x"), plainX.Get());
    EXPECT_EQ(GameObject::Find("x\0y/c\0d"s), child.Get());
    nul->Setname("z");
    EXPECT_EQ(GameObject::Find("x\0y"s), nullptr);
    EXPECT_EQ(GameObject::Find("z/c\0d"s), child.Get());
}

TEST_F(ObjectNameTest, AStoredNameGoesWithItsLastHolder) {
    const size_t before = ObjectName::StoredCount();
    {
        Ref<GameObject> a = Make("only here");
        Ref<GameObject> b = Make("only here");
        EXPECT_EQ(ObjectName::StoredCount(), before + 1);
        a->Setname("elsewhere");
        EXPECT_EQ(ObjectName::StoredCount(), before + 2);
        Object::DestroyImmediate(a.Get());
        Object::DestroyImmediate(b.Get());
        Frame();
    }
    EXPECT_EQ(ObjectName::StoredCount(), before);
}

// Names are made, copied and dropped on several threads at once, of the same few texts, so the last
// holder of a text often goes while another thread stores it again (the sanitizers watch).
TEST(ObjectNameThreadsTest, ThreadsShareAndDropNamesSafely) {
    const size_t before = ObjectName::StoredCount();
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    const std::vector<std::string> texts = {"one", "two", std::string(64, 'l'), "n\0ul"s};
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&texts, &wrong, t] {
            std::vector<ObjectName> kept;
            for (int i = 0; i < kRounds; ++i) {
                const std::string& text = texts[static_cast<size_t>(i + t) % texts.size()];
                ObjectName name(text);
                ObjectName copy = name;
                if (copy.str() != text || name.str() != text) ++wrong[static_cast<size_t>(t)];
                if (i % 7 == 0) kept.push_back(std::move(copy));
                if (kept.size() > 3) kept.erase(kept.begin());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[static_cast<size_t>(t)], 0) << "thread " << t;
    EXPECT_EQ(ObjectName::StoredCount(), before);
}

}  // namespace
}  // namespace EngineTests
