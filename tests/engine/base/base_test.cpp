/*
 * Checks reference counts, containers, weak pointers, value conversion, integer parsing and log
 * output in small cases. Lifetime is watched from outside: each Tracked raises a counter when
 * built and lowers it when destroyed, so a leak or an early delete shows as a wrong number. The
 * autorelease pool and the log settings are shared by the whole process, so the cases that touch
 * them drain or restore them before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/NumberText.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"
#include "core/Node.h"

using namespace engine;

namespace {
// The counter belongs to the test and must outlive the object, because the destructor writes
// through the pointer.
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
    // Both objects start at a count of 1, and autorelease leaves it there. The extra retain takes
    // kept to 2, so the drain brings it to 1, while dropped goes from 1 to 0 and is deleted.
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
        // The copy takes its own reference, so the count goes from 1 to 2 and erasing from v
        // brings it back to 1.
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
    // The leading digits count and the rest is ignored, unlike parseInt below, which refuses such
    // text.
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

TEST(NumberText, ParseIntTakesOnlyAWholeNumberInRange) {
    struct Case {
        const char* text;
        long minValue, maxValue;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"42", 0, 100, true, 42},
        {" -7", -10, 10, true, -7},
        {"2147483647", INT_MIN, INT_MAX, true, 2147483647},
        {"-2147483648", INT_MIN, INT_MAX, true, -2147483647 - 1},
        {"", INT_MIN, INT_MAX, false, 0},
        {"12abc", INT_MIN, INT_MAX, false, 0},
        {"7 ", INT_MIN, INT_MAX, false, 0},
        {"2147483648", INT_MIN, INT_MAX, false, 0},
        {"99999999999999999999", INT_MIN, INT_MAX, false, 0},
        {"101", 0, 100, false, 0},
        {"15", 16, 16384, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so finding it afterwards proves that a refusal left the output
        // alone.
        int out = -99;
        EXPECT_EQ(parseInt(std::string(c.text), &out, c.minValue, c.maxValue), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -99) << c.text << ": untouched when refused";
    }
    int out = 0;
    EXPECT_FALSE(parseInt(static_cast<const char*>(nullptr), &out));
}

namespace {
// The sink reaches the running test's vector through this pointer; while it is null, lines are
// dropped.
std::vector<std::string>* g_sunk = nullptr;
void sink(const std::string& line) {
    if (g_sunk) g_sunk->push_back(line);
}
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

// Detail lines (a remove of a piece that is not there, every multiplay batch) are printed only in a
// verbose run; errors always are, and a sink (the tests' capture) gets every line either way.
TEST(Log, DetailLinesArePrintedOnlyWhenVerbose) {
    std::vector<std::string> sunk;
    g_sunk = &sunk;
    setLogSink(&sink);
    Node* parent = Node::create();
    auto emitAll = [&] {
        log("an error: refused");
        logVerbose("a detail");
        parent->removeChildByName("absent");
        parent->removeChildByTag(4711);
    };
    for (bool verbose : {false, true}) {
        setLogVerbose(verbose);
        sunk.clear();
        ::testing::internal::CaptureStderr();
        emitAll();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(has(printed, "an error: refused")) << verbose;
        EXPECT_EQ(has(printed, "a detail"), verbose) << printed;
        EXPECT_EQ(has(printed, "no child named 'absent'"), verbose) << printed;
        EXPECT_EQ(has(printed, "no child with tag 4711"), verbose) << printed;
        // One line from each of the four calls in emitAll, whether or not it was printed.
        EXPECT_EQ(sunk.size(), 4u) << verbose;
    }
    // The settings outlive the test, and the sink must let go of sunk before that vector is
    // destroyed.
    setLogVerbose(false);
    setLogSink(nullptr);
    g_sunk = nullptr;
    AutoreleasePool::getInstance()->clear();
}
