#include <gtest/gtest.h>

#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"

using namespace engine;

namespace {
struct Tracked : Ref {
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
};
}  // namespace

TEST(Ref, AutoreleasePoolDropsItsReferenceOnDrain) {
    int alive = 0;
    auto* kept = new Tracked(&alive);
    auto* dropped = new Tracked(&alive);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST(Vector, RetainsElementsUntilErasedOrDestroyed) {
    int alive = 0;
    auto* a = new Tracked(&alive);
    {
        Vector<Tracked*> v;
        v.pushBack(a);
        a->release();  // the vector holds the only reference now
        EXPECT_EQ(alive, 1);
        Vector<Tracked*> copy = v;
        v.eraseObject(a);
        EXPECT_EQ(alive, 1);
        EXPECT_TRUE(copy.contains(a));
    }
    EXPECT_EQ(alive, 0);
}

TEST(WeakPtr, ReadsNullOnceTheObjectIsGone) {
    int alive = 0;
    auto* a = new Tracked(&alive);
    WeakPtr<Tracked> weak(a);
    WeakPtr<Tracked> copy = weak;
    EXPECT_EQ(weak.get(), a);
    a->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(copy);
    copy = weak;  // assigning between dead pointers stays harmless
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(Value, ConvertsBetweenTypes) {
    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_EQ(Value("12 apples").asInt(), 12);
    EXPECT_EQ(Value("3000000000").asInt(), 2147483647);  // clamped, not wrapped
    EXPECT_EQ(Value("-99999999999999999999").asInt(), -2147483647 - 1);
    EXPECT_EQ(Value(1e300).asInt(), 2147483647);
    EXPECT_FLOAT_EQ(Value("2.5").asFloat(), 2.5f);
    EXPECT_EQ(Value(7).asString(), "7");
    EXPECT_TRUE(Value(1).asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_EQ(Value().asInt(), 0);
    EXPECT_TRUE(Value(3).asValueMap().empty());
    ValueMap m{{"a", Value(1)}};
    EXPECT_EQ(Value(m).asValueMap().at("a").asInt(), 1);
}
