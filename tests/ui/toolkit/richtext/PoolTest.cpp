// The rich-text object pools: growth steps, the dispose protocol, and the pooled collections.

#include <gtest/gtest.h>

#include <string>

#include "system/Ref.h"
#include "ui/toolkit/richtext/OP_Base.h"
#include "ui/toolkit/richtext/PDictionary.h"
#include "ui/toolkit/richtext/PList.h"
#include "ui/toolkit/richtext/PStringBuilder.h"

namespace {

using namespace Kestrane;

// Counts acquisitions and releases, so a test sees the protocol run.
class Counted final : public PoolableObject {
    SYSTEM_TYPE(Counted, PoolableObject, "Kestrane.Tests.Counted")
public:
    // Neither counter is reset on reuse, so both add up over the object's whole life in a pool.
    int acquired = 0;
    int released = 0;
    void OnAcquire() override { ++acquired; }
    void OnRelease() override { ++released; }
};

// An element whose text form is given.
class Named final : public System::Object {
    SYSTEM_TYPE(Named, System::Object, "Kestrane.Tests.Named")
public:
    explicit Named(std::string text) : m_text(std::move(text)) {}
    std::string ToString() const override { return m_text; }

private:
    std::string m_text;
};

TEST(RichTextPool, GrowsBySixteenThenDoublesTheStep) {
    // (acquisitions, objects made so far, growth step afterwards)
    struct Case {
        int acquisitions;
        size_t created;
        int capacity;
    };
    // Growing adds as many objects as the current step, then doubles the step. Acquisition 17
    // finds the first 16 out, adds 16 (32 made) and leaves the step at 32; acquisition 33 adds 32
    // and leaves 64; acquisition 65 adds 64 and leaves 128. The rows ending exactly at 16 and 32
    // show that handing out the last idle object does not grow the pool yet.
    const Case cases[] = {{0, 16, 16}, {16, 16, 16}, {17, 32, 32}, {32, 32, 32}, {33, 64, 64}, {65, 128, 128}};
    for (const Case& c : cases) {
        OP_Of<Counted> pool(16);
        std::vector<Ref<Counted>> held;
        // Nothing here is disposed, so no object goes back to the queue and each acquisition uses
        // up an idle one.
        for (int i = 0; i < c.acquisitions; ++i) held.push_back(pool.AcquireTyped());
        EXPECT_EQ(pool.CreatedCount(), c.created) << c.acquisitions;
        EXPECT_EQ(pool.Capacity(), c.capacity) << c.acquisitions;
        // The unsigned subtraction cannot wrap: in each row at least as many objects are made as
        // acquired.
        EXPECT_EQ(pool.IdleCount(), c.created - static_cast<size_t>(c.acquisitions)) << c.acquisitions;
    }
}

TEST(RichTextPool, CapacityBelowOneBecomesOne) {
    for (int capacity : {0, -5}) {
        OP_Of<Counted> pool(capacity);
        EXPECT_EQ(pool.CreatedCount(), 1u);
        EXPECT_EQ(pool.Capacity(), 1);
    }
}

TEST(RichTextPool, DisposeReturnsOnceAndReusesOldestFirst) {
    // Two objects, so that another idle one is queued ahead of `a` when it comes back.
    OP_Of<Counted> pool(2);
    Ref<Counted> a = pool.AcquireTyped();
    EXPECT_EQ(a->acquired, 1);
    EXPECT_TRUE(a->IsAcquired());
    a->Dispose();
    a->Dispose();  // already back: nothing happens
    EXPECT_EQ(a->released, 1);
    EXPECT_FALSE(a->IsAcquired());
    // A second entry for `a` in the queue would make this 3.
    EXPECT_EQ(pool.IdleCount(), 2u);
    // The queue is first in, first out: the other idle object comes next, then `a`.
    Ref<Counted> b = pool.AcquireTyped();
    EXPECT_NE(b.Get(), a.Get());
    Ref<Counted> again = pool.AcquireTyped();
    EXPECT_EQ(again.Get(), a.Get());
    EXPECT_EQ(a->acquired, 2);
}

TEST(RichTextPool, NeverPooledObjectIgnoresDispose) {
    // Made directly, so it has no pool to return to and OnRelease must not run.
    auto loose = MakeRef<Counted>();
    loose->Dispose();
    EXPECT_EQ(loose->released, 0);
}

TEST(RichTextPool, DisposeOfLastReferenceKeepsObjectInPool) {
    OP_Of<Counted> pool(1);
    // A plain pointer holds no reference, so after the block only the pool can keep the object
    // alive.
    Counted* raw = nullptr;
    {
        Ref<Counted> only = pool.AcquireTyped();
        raw = only.Get();
        only->Dispose();
    }
    EXPECT_EQ(pool.AcquireTyped().Get(), raw);  // still alive, held by the pool (ASan checks it)
}

TEST(RichTextPool, PListPrintsElementsOrNull) {
    PList<Ref<System::Object>> list;
    list.Add(MakeRef<Named>("1"));
    list.Add(Ref<System::Object>());
    list.Add(MakeRef<Named>("a"));
    EXPECT_EQ(list.ToString(), "[1],[null],[a]");
    PList<int32_t> numbers;
    numbers.Add(1);
    numbers.Add(-2);
    EXPECT_EQ(numbers.ToString(), "[1],[-2]");
    PList<std::u16string> words;
    // An empty list gives an empty string, without brackets.
    EXPECT_EQ(words.ToString(), "");
    words.Add(u"x");
    EXPECT_EQ(words.ToString(), "[x]");
    EXPECT_THROW(words[1], System::IndexOutOfRangeException);
}

TEST(RichTextPool, ReturnedCollectionsStartEmpty) {
    // With a single object in the pool, the next acquisition must return the one just used; a new
    // object would be empty anyway and prove nothing.
    OP_Of<PStringBuilder> builders(1);
    Ref<PStringBuilder> first = builders.AcquireTyped();
    first->Append(u"left over");
    first->Dispose();
    Ref<PStringBuilder> next = builders.AcquireTyped();
    EXPECT_EQ(next.Get(), first.Get());
    EXPECT_EQ(next->Units(), u"");

    OP_Of<PList<int>> lists(1);
    Ref<PList<int>> list = lists.AcquireTyped();
    list->Add(3);
    list->Dispose();
    EXPECT_EQ(lists.AcquireTyped()->Count(), 0u);

    OP_Of<PDictionary<std::string, int>> maps(1);
    Ref<PDictionary<std::string, int>> map = maps.AcquireTyped();
    map->Set("k", 4);
    map->Set("k", 5);
    EXPECT_EQ(map->Get("k"), 5);
    // A missing key reads as the int default instead of throwing.
    EXPECT_EQ(map->Get("missing"), 0);
    map->Dispose();
    EXPECT_EQ(maps.AcquireTyped()->Count(), 0u);
}

}  // namespace
