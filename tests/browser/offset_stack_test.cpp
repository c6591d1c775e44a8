// The offset stack against a plain model of its rules, and its thinning at the
// capacity.
#include "browser/offset_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace qiv::browser {
namespace {

// The rules as plainly as they can be written: a full stack keeps its 2nd,
// 4th, ... entries counted from the oldest; an empty stack pops 0.
class ModelStack {
 public:
  void push(std::uint64_t offset) {
    if (entries.size() == OffsetStack::kCapacity) {
      std::vector<std::uint64_t> kept;
      for (std::size_t counted = 1; counted <= entries.size(); ++counted) {
        if (counted % 2 == 0) kept.push_back(entries[counted - 1]);
      }
      entries = kept;
    }
    entries.push_back(offset);
  }
  std::uint64_t pop() {
    if (entries.empty()) return 0;
    const std::uint64_t top = entries.back();
    entries.pop_back();
    return top;
  }
  std::vector<std::uint64_t> entries;
};

void expectSame(const OffsetStack& stack, const ModelStack& model) {
  ASSERT_EQ(stack.size(), model.entries.size());
  for (std::size_t i = 0; i < stack.size(); ++i) ASSERT_EQ(stack.at(i), model.entries[i]) << i;
}

TEST(OffsetStack, ThinsToEveryOtherEntryWhenFull) {
  OffsetStack stack;
  for (std::uint64_t line = 1; line <= OffsetStack::kCapacity; ++line) stack.push(line * 10);
  EXPECT_EQ(stack.size(), OffsetStack::kCapacity);
  stack.push(99999);
  ASSERT_EQ(stack.size(), OffsetStack::kCapacity / 2 + 1);
  EXPECT_EQ(stack.at(0), 20u);  // the 2nd entry is the oldest kept
  EXPECT_EQ(stack.at(1), 40u);
  EXPECT_EQ(stack.at(OffsetStack::kCapacity / 2 - 1), OffsetStack::kCapacity * 10);
  EXPECT_EQ(stack.pop(), 99999u);
  EXPECT_EQ(stack.pop(), OffsetStack::kCapacity * 10);
  EXPECT_EQ(stack.pop(), (OffsetStack::kCapacity - 2) * 10);
}

TEST(OffsetStack, EmptyStackPopsZeroAndStaysEmpty) {
  OffsetStack stack;
  EXPECT_EQ(stack.pop(), 0u);
  EXPECT_EQ(stack.pop(), 0u);
  EXPECT_TRUE(stack.empty());
  stack.push(7);
  EXPECT_EQ(stack.pop(), 7u);
  EXPECT_EQ(stack.pop(), 0u);
  EXPECT_EQ(stack.size(), 0u);
}

TEST(OffsetStack, OffsetsPastFourGigabytesAreKept) {
  OffsetStack stack;
  const std::uint64_t far = (std::uint64_t{1} << 32) + 12345;
  stack.push(far);
  EXPECT_EQ(stack.pop(), far);
}

// Long runs of pushes (through several thinnings), bursts of pops that run
// the stack dry, and clears, as paging forward and back does.
TEST(OffsetStack, FollowsTheModel) {
  std::mt19937 random(20261225);
  OffsetStack stack;
  ModelStack model;
  std::uint64_t next = 0;
  for (int step = 0; step < 4000; ++step) {
    const unsigned choice = random() % 100;
    if (choice < 70) {
      const unsigned pushes = 1 + random() % 400;
      for (unsigned i = 0; i < pushes; ++i) {
        next += 1 + random() % 90;
        stack.push(next);
        model.push(next);
      }
    } else if (choice < 98) {
      const unsigned pops = 1 + random() % 60;
      for (unsigned i = 0; i < pops; ++i) ASSERT_EQ(stack.pop(), model.pop()) << "step " << step;
    } else {
      stack.clear();
      model.entries.clear();
    }
    ASSERT_EQ(stack.size(), model.entries.size()) << "step " << step;
    if (step % 97 == 0) expectSame(stack, model);
  }
  expectSame(stack, model);
}

}  // namespace
}  // namespace qiv::browser
