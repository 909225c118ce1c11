/*
 * Exercises type descriptors, counted references, boxed values and exception text. Animal and Cat
 * form a small hierarchy declared through SYSTEM_TYPE, whose descriptors the Type test compares by
 * address. The Ref test shares one Cat among several handles, and its destructor reports to a
 * Counter that must outlive it.
 */
#include <gtest/gtest.h>

#include "system/Boxed.h"
#include "system/Exception.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace {

struct Counter {
    int destroyed = 0;
};

class Animal : public System::Object {
    SYSTEM_TYPE(Animal, System::Object, "Zoo.Animal")
public:
    explicit Animal(Counter* counter) : m_counter(counter) {}
    // Counts up instead of setting a flag, so a second destruction would show as 2.
    ~Animal() override { ++m_counter->destroyed; }

private:
    Counter* m_counter;
};

class Cat : public Animal {
    SYSTEM_TYPE(Cat, Animal, "Zoo.Shelter+Cat")
public:
    using Animal::Animal;
};

TEST(Type, NamesAndBaseWalk) {
    const System::Type& cat = Cat::StaticType();
    // The short name is what follows the '+', and the dotted name turns that '+' into a '.'.
    EXPECT_EQ(cat.Name(), "Cat");
    EXPECT_EQ(cat.FullName(), "Zoo.Shelter+Cat");
    EXPECT_EQ(cat.DottedName(), "Zoo.Shelter.Cat");
    ASSERT_EQ(cat.BaseType(), &Animal::StaticType());
    EXPECT_EQ(Animal::StaticType().BaseType(), &System::Object::StaticType());
    EXPECT_TRUE(cat.IsSubclassOf(System::Object::StaticType()));
    // The subclass test is strict: a type is not its own subclass.
    EXPECT_FALSE(cat.IsSubclassOf(cat));
    EXPECT_TRUE(Animal::StaticType().IsAssignableFrom(cat));
    EXPECT_FALSE(cat.IsAssignableFrom(Animal::StaticType()));
    EXPECT_EQ(System::Type::FindByFullName("Zoo.Shelter+Cat"), &cat);
    EXPECT_EQ(System::Type::FindByFullName("Zoo.Nothing"), nullptr);
}

TEST(Ref, CountsAndDestroysOnce) {
    Counter counter;
    {
        Ref<Cat> cat = MakeRef<Cat>(&counter);
        EXPECT_EQ(cat->RefCount(), 1);
        Ref<Animal> animal = cat;
        EXPECT_EQ(cat->RefCount(), 2);
        // A move hands over its reference, so the count stays at 2 and the source is left empty.
        Ref<System::Object> moved = std::move(animal);
        EXPECT_FALSE(animal);
        EXPECT_EQ(cat->RefCount(), 2);
        EXPECT_EQ(System::RefAs<Cat>(moved), cat);
        EXPECT_EQ(System::RefAs<System::Boxed<int32_t>>(moved), nullptr);
        EXPECT_EQ(&moved->GetType(), &Cat::StaticType());
    }
    EXPECT_EQ(counter.destroyed, 1);
}

TEST(Boxed, NewObjectPerBoxingWithValueEquality) {
    auto a = System::Box<int32_t>(7);
    auto b = System::Box<int32_t>(7);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(a->Equals(b.Get()));
    EXPECT_FALSE(a->Equals(System::Box<int32_t>(8).Get()));
    // Equality needs the same boxed type too: 7 as int32_t differs from 7.0 as double.
    EXPECT_FALSE(a->Equals(System::Box<double>(7.0).Get()));
    EXPECT_EQ(a->GetType().FullName(), "System.Int32");
    EXPECT_TRUE(a->Is<System::ValueType>());
}

TEST(Exception, FullTextCarriesKindName) {
    const System::IO::FileNotFoundException e("failed to read file: a.lua");
    EXPECT_STREQ(e.what(), "failed to read file: a.lua");
    EXPECT_EQ(e.ToString(), "System.IO.FileNotFoundException: failed to read file: a.lua");
    const System::Exception& base = e;
    EXPECT_STREQ(base.KindName(), "System.IO.FileNotFoundException");
    // With no message given, the text is the kind name alone, without a colon.
    EXPECT_EQ(System::InvalidOperationException().ToString(), "System.InvalidOperationException");
    EXPECT_THROW(throw System::IO::FileNotFoundException("x"), System::IO::IOException);
}

}  // namespace
