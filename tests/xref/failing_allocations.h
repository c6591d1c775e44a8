// Test support: makes every allocation of the test program fail for a while,
// to see what the containers do when memory runs out.
#pragma once

namespace qiv::test {

/// While an object lives, every operator new of the program throws
/// std::bad_alloc. Code under test must not be given anything that allocates
/// on the way out (a recording error handler keeps its findings in plain
/// variables).
class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

/// How many allocations were refused since the program started.
long refusedAllocations();

}  // namespace qiv::test
