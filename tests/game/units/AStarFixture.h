// A path finder of its own on a fresh engine, kept alive for the whole test.
#pragma once
#include "support/Harness.h"
#include "units/AStar.h"

struct RetainedFinder {
    RetainedFinder() { finder->retain(); }
    ~RetainedFinder() { finder->release(); }
    RetainedFinder(const RetainedFinder&) = delete;
    RetainedFinder& operator=(const RetainedFinder&) = delete;
    harness::Harness h;
    AStar* finder = AStar::create();
};
