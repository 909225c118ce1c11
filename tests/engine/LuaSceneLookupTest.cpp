// The scene-object lookups: the path rules of FindChild ("." and "..", segments as direct
// children, the last segment searched depth-first), the not-clone forms skipping subtrees under
// names ending in ")", prefixes, layers, and components by type name.
#include "engine/physics/LuaSceneLookup.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "engine/render/Renderer.h"
#include "system/Exception.h"

namespace RestTest {
namespace {

using LuaInterface::LuaSceneLookup;
using VornicEngine::GameObject;
using VornicEngine::Transform;

// A component the lookups can find by the name given to SYSTEM_TYPE; the tests pass that same
// string.
class LookupPart : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(LookupPart, VornicEngine::MonoBehaviour, "RestTest.LookupPart")
    COMPONENT_COPY(LookupPart)
};
// Derived from LookupPart, so a lookup under the base's name has to return it too, while one under
// its own name must not return a plain LookupPart.
class LookupSpecialPart : public LookupPart {
    SYSTEM_TYPE(LookupSpecialPart, LookupPart, "RestTest.LookupSpecialPart")
    COMPONENT_COPY(LookupSpecialPart)
};

// root
//   a
//     b
//       c
//     dup            (first "dup" in pre-order)
//   x(Clone)
//     hidden
//     dup
//   x
//     b
//   prefix_one
//     prefix_deep
class SceneLookup : public ::testing::Test {
protected:
    // The order of the Add calls is the order of siblings, and the searches' "first match" rests
    // on it: moving a line can change which "dup" or "x" is found. A parent has to be added before
    // its children.
    void SetUp() override {
        VornicEngine::Player::Instance().Reset();
        Add("root", "");
        Add("a", "root");
        Add("b", "a");
        Add("c", "b");
        Add("dup", "a");
        Add("x(Clone)", "root");
        Add("hidden", "x(Clone)");
        Add("dup#2", "x(Clone)", "dup");
        Add("x", "root");
        Add("b#2", "x", "b");
        Add("prefix_one", "root");
        Add("prefix_deep", "prefix_one");
    }
    // Gives up the test's own references before the player is reset, so none is carried into the
    // next test.
    void TearDown() override {
        m_nodes.clear();
        VornicEngine::Player::Instance().Reset();
    }

    // `key` identifies the node in the test and is also the object's name unless `name` is given.
    // That way two objects can share a name: key "dup#2" stands for the second "dup". An unknown
    // parent key makes at() throw.
    void Add(const std::string& key, const std::string& parent, const std::string& name = "") {
        auto go = MakeRef<GameObject>(name.empty() ? key : name);
        if (!parent.empty()) go->transform()->SetParent(m_nodes.at(parent)->transform(), false);
        m_nodes[key] = go;
    }
    // The empty key gives null, so "" in an `expected` column means that nothing is found. A
    // mistyped key throws instead of passing for "not found".
    GameObject* Node(const std::string& key) { return key.empty() ? nullptr : m_nodes.at(key).Get(); }

    std::map<std::string, Ref<GameObject>> m_nodes;
};

TEST_F(SceneLookup, FindChildPathRules) {
    struct Case {
        const char* from;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"root", "a", "a"},
        {"root", "c", "c"},    // the last segment searched in the whole subtree
        {"root", "a/c", "c"},  // below the direct child a
        {"root", "b/c", ""},   // b is only a grandchild of root
        {"root", "a/b/c", "c"},
        {"root", "dup", "dup"},  // pre-order: a's subtree before x(Clone)'s
        {"root", "hidden", "hidden"},
        {"root", "x/b", "b#2"},
        {"root", ".", "root"},
        {"a", "..", "root"},
        {"root", "..", ""},  // no parent
        {"c", "../..", "a"},
        {"b", "../dup", "dup"},  // a sibling through the parent
        {"c", "../../dup", "dup"},
        {"a", "../x(Clone)/dup", "dup#2"},
        {"a", "./b", "b"},
        {"root", "a/", ""},  // an empty last segment names nothing
        {"root", "/a", ""},  // a leading "/" is an empty first segment
        {"root", "nothing", ""},
        {"root", "nothing/c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " : " + c.path);
        EXPECT_EQ(LuaSceneLookup::FindChild(Node(c.from), c.path), Node(c.expected));
        // The transform form agrees wherever no clone subtree is involved.
        Transform* t = LuaSceneLookup::FindChild_NotClone(Node(c.from)->transform(), c.path);
        // Turned into an object, or null, so that the result can be compared with the same
        // `expected` column.
        GameObject* viaTransform = t != nullptr ? t->gameObject() : nullptr;
        // These two nodes lie inside x(Clone), where the two forms may differ, so their rows check
        // only the object form.
        if (std::string(c.expected) != "hidden" && std::string(c.expected) != "dup#2") {
            EXPECT_EQ(viaTransform, Node(c.expected));
        }
    }
}

TEST_F(SceneLookup, NotCloneSkipsSubtreesUnderClosingParenthesis) {
    struct Case {
        const char* from;
        const char* name;
        bool recursive;
        const char* expected;
    };
    const Case cases[] = {
        {"root", "hidden", true, ""},            // only inside x(Clone)
        {"root", "x(Clone)", true, "x(Clone)"},  // still matches by its own name
        {"root", "x(Clone)", false, "x(Clone)"},
        {"x(Clone)", "hidden", false, "hidden"},  // a direct child of the clone itself
        {"root", "dup", true, "dup"},
        {"root", "c", false, ""},
        {"root", "c", true, "c"},
        {"root", ".", true, "root"},
        {"a", "..", true, "root"},
        {"root", "..", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " : " + c.name);
        Transform* t = LuaSceneLookup::FindChildDirect_NotClone(Node(c.from)->transform(), c.name, c.recursive);
        // Null on both sides counts as equal, which is how the rows expecting "" pass.
        EXPECT_EQ(t != nullptr ? t->gameObject() : nullptr, Node(c.expected));
    }
    // The search by name from root does not enter x(Clone), but a path that names it as a segment
    // does, and "hidden" is then its direct child.
    EXPECT_EQ(LuaSceneLookup::FindChild_NotClone(Node("root")->transform(), "x(Clone)/hidden"),
              Node("hidden")->transform());
    // The plain form has no such rule: the recursive search goes into the clone, and only the
    // search limited to direct children misses "hidden".
    EXPECT_EQ(LuaSceneLookup::FindChildDirect(Node("root"), "hidden", true), Node("hidden"));
    EXPECT_EQ(LuaSceneLookup::FindChildDirect(Node("root"), "hidden", false), nullptr);
}

TEST_F(SceneLookup, PrefixSearch) {
    struct Case {
        const char* prefix;
        bool recursive;
        const char* expected;
    };
    // The start object is no candidate itself. "x" gives x(Clone), added before x, so a clone may
    // match by its own name here too; the empty prefix fits every name and gives the first child;
    // "Prefix" finds nothing because case counts.
    const Case cases[] = {{"prefix_", false, "prefix_one"}, {"prefix_d", false, ""}, {"prefix_d", true, "prefix_deep"},
                          {"x", false, "x(Clone)"},         {"", false, "a"},        {"Prefix", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(LuaSceneLookup::FindChildByPrefix(Node("root"), c.prefix, c.recursive), Node(c.expected));
    }
}

TEST_F(SceneLookup, LayerOfOneObjectOrTheSubtree) {
    // Without the last flag only the object itself changes; its child b keeps layer 0.
    LuaSceneLookup::SetLayer(Node("a"), 5, false);
    EXPECT_EQ(Node("a")->layer(), 5);
    EXPECT_EQ(Node("b")->layer(), 0);
    // With it, the object and everything below it change, while the parent and the sibling x stay
    // at 0.
    LuaSceneLookup::SetLayer(Node("a"), 9, true);
    for (const char* key : {"a", "b", "c", "dup"}) EXPECT_EQ(Node(key)->layer(), 9) << key;
    EXPECT_EQ(Node("root")->layer(), 0);
    EXPECT_EQ(Node("x")->layer(), 0);
}

TEST_F(SceneLookup, ComponentsByTypeName) {
    auto* onB = Node("b")->AddComponent<LookupPart>();
    // Added to c before the plain part, so it comes first wherever both are returned: results
    // within one object follow the order of adding.
    auto* onC = Node("c")->AddComponent<LookupSpecialPart>();
    auto* onC2 = Node("c")->AddComponent<LookupPart>();
    auto* onX = Node("x")->AddComponent<LookupPart>();
    Node("x")->SetActive(false);

    // The first match in pre-order: b is reached before its child c.
    EXPECT_EQ(LuaSceneLookup::GetComponentInChildren(Node("root"), "RestTest.LookupPart"), onB);
    EXPECT_EQ(LuaSceneLookup::GetComponentInChildren(Node("root"), "RestTest.LookupSpecialPart"), onC);
    // A known type that is simply not there gives null; the unknown type name at the end of this
    // test throws instead.
    EXPECT_EQ(LuaSceneLookup::GetComponentInChildren(Node("x(Clone)"), "RestTest.LookupPart"), nullptr);
    // Takes the type itself in place of its name. x is inactive, yet a search that starts at x
    // still finds the part on it.
    EXPECT_EQ(LuaSceneLookup::GetComponentInChildren(Node("x"), LookupPart::StaticType()), onX);

    EXPECT_EQ(LuaSceneLookup::GetComponents(Node("c"), "RestTest.LookupPart"),
              (std::vector<VornicEngine::Component*>{onC, onC2}));
    EXPECT_EQ(LuaSceneLookup::GetComponents(Node("c"), "RestTest.LookupSpecialPart"),
              (std::vector<VornicEngine::Component*>{onC}));
    // The flag says whether inactive objects are included: false leaves out the part on x, true
    // adds it at the end, as x comes after a's subtree.
    EXPECT_EQ(LuaSceneLookup::GetComponentsInChildren(Node("root"), "RestTest.LookupPart", false),
              (std::vector<VornicEngine::Component*>{onB, onC, onC2}));
    EXPECT_EQ(LuaSceneLookup::GetComponentsInChildren(Node("root"), "RestTest.LookupPart", true),
              (std::vector<VornicEngine::Component*>{onB, onC, onC2, onX}));
    EXPECT_THROW(LuaSceneLookup::GetComponents(Node("c"), "RestTest.NoSuchPart"), System::ArgumentException);
}

TEST_F(SceneLookup, RenderHideSwitchesRenderersOfActiveObjects) {
    auto* onA = Node("a")->AddComponent<VornicEngine::Renderer>();
    auto* onC = Node("c")->AddComponent<VornicEngine::Renderer>();
    auto* onX = Node("b#2")->AddComponent<VornicEngine::Renderer>();
    auto* outside = Node("prefix_one")->AddComponent<VornicEngine::Renderer>();
    // b#2 keeps its own active flag and is inactive only through its parent x; the renderer on it
    // must still be passed over.
    Node("x")->SetActive(false);
    LuaSceneLookup::RenderHide(Node("root"), true);
    EXPECT_FALSE(onA->enabled());
    EXPECT_FALSE(onC->enabled());
    EXPECT_TRUE(onX->enabled());  // under an inactive object
    EXPECT_FALSE(outside->enabled());
    // Showing again from a reaches a and c only. The renderer on prefix_one was hidden through
    // root and stays hidden.
    LuaSceneLookup::RenderHide(Node("a"), false);
    EXPECT_TRUE(onA->enabled());
    EXPECT_TRUE(onC->enabled());
    EXPECT_FALSE(outside->enabled());
    EXPECT_THROW(LuaSceneLookup::RenderHide(nullptr, true), System::ArgumentNullException);
}

TEST_F(SceneLookup, NullArgumentsAreHostErrors) {
    // A missing start object throws, whereas a name that is not found just gives null, so a caller
    // can tell the two apart.
    EXPECT_THROW(LuaSceneLookup::FindChild(nullptr, "a"), System::ArgumentNullException);
    EXPECT_THROW(LuaSceneLookup::FindChild_NotClone(nullptr, "a"), System::ArgumentNullException);
    EXPECT_THROW(LuaSceneLookup::FindChildByPrefix(nullptr, "a", true), System::ArgumentNullException);
    EXPECT_THROW(LuaSceneLookup::SetLayer(nullptr, 1, true), System::ArgumentNullException);
    EXPECT_THROW(LuaSceneLookup::GetComponentsInChildren(nullptr, "RestTest.LookupPart", true),
                 System::ArgumentNullException);
}

}  // namespace
}  // namespace RestTest
