// The program's operator new and delete, with a switch that makes every
// allocation fail.
#include "tests/xref/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

bool failing = false;
long refused = 0;

void* allocate(std::size_t size) {
  if (failing) {
    ++refused;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace qiv::test {

FailingAllocations::FailingAllocations() { failing = true; }
FailingAllocations::~FailingAllocations() { failing = false; }
long refusedAllocations() { return refused; }

}  // namespace qiv::test

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
