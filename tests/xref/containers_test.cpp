// Tests of the three containers and their error handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/xref/avl_tree.h"
#include "backend/xref/container_error.h"
#include "backend/xref/d_list.h"
#include "backend/xref/dyn_mem.h"
#include "shared/run_ended.h"
#include "tests/xref/failing_allocations.h"

namespace qiv::xref {
namespace {

// A record that knows how many of its kind are alive, so that tests can see
// what a container released.
struct Item {
  // This is the only constructor and copying is deleted, so alive is exactly the number of records
  // not yet destroyed. Deleting the copies also rules out moves: a container can take an Item only
  // through its pointer.
  Item(int k, int p = 0) : key(k), payload(p) { ++alive; }
  ~Item() { --alive; }
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  int key;
  int payload;
  static int alive;
};
int Item::alive = 0;

// Compares instead of subtracting, since a difference of two ints can overflow.
int compareInts(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

using Tree = avlTree<Item, int>;

// The tree needs two comparisons with opposite argument orders: the one given to the constructor
// puts the key first, the one for range walks puts the record first. Each returns the sign for its
// first argument against its second, so swapping arguments in one of them would reverse its
// meaning.
std::unique_ptr<Tree> makeTree() {
  auto tree = std::make_unique<Tree>(
      [](const int& key, const Item& item) { return compareInts(key, item.key); });
  tree->setDataCompare(
      [](const Item& item, const int& bound) { return compareInts(item.key, bound); });
  return tree;
}

std::vector<int> keysInOrder(Tree& tree) {
  std::vector<int> keys;
  tree.forEach([&](Item& item) { keys.push_back(item.key); });
  return keys;
}

std::vector<int> keysInRange(Tree& tree, int low, int high) {
  std::vector<int> keys;
  tree.forEachInRange(low, high, [&](Item& item) { keys.push_back(item.key); });
  return keys;
}

// What the recording handler saw; plain variables, because it also runs while
// allocations are made to fail.
struct Raised {
  int calls = 0;
  int code = 0;
  char message[80] = {};
};
// Global because the handler is a plain function and has no object to record into. Tests that
// count calls depend on its being reset first.
Raised raised;

void recordError(int code, std::string_view message) {
  ++raised.calls;
  raised.code = code;
  // Keeps at most 79 bytes, leaving room for the terminator that is written by hand, as a
  // string_view need not end in one.
  const std::size_t n = std::min(message.size(), sizeof raised.message - 1);
  std::memcpy(raised.message, message.data(), n);
  raised.message[n] = '\0';
}

// Installs the recording handler in all three classes for the test's duration.
class ContainerTest : public ::testing::Test {
 protected:
  // The counters are reset here because they are globals that outlast a test.
  void SetUp() override {
    raised = Raised{};
    Item::alive = 0;
    previousTree_ = Tree::setErrorHandler(recordError);
    previousList_ = dList<Item>::setErrorHandler(recordError);
    previousMem_ = dynMem::setErrorHandler(recordError);
  }
  // The handlers belong to the classes, not to a container, so they would stay installed after the
  // test. Without restoring them the tests that expect the default handler would depend on the
  // order of running.
  void TearDown() override {
    Tree::setErrorHandler(previousTree_);
    dList<Item>::setErrorHandler(previousList_);
    dynMem::setErrorHandler(previousMem_);
  }

 private:
  ContainerErrorHandler previousTree_ = nullptr;
  ContainerErrorHandler previousList_ = nullptr;
  ContainerErrorHandler previousMem_ = nullptr;
};

// The default handlers end the run; these tests catch that end.
class DefaultHandlerTest : public ::testing::Test {
 protected:
  // Installs no handler and so relies on the defaults being in place, as ContainerTest's TearDown
  // leaves them.
  void SetUp() override { Item::alive = 0; }
};

// Returns the status carried by RunEnded. If the operation returns normally, the text in brackets
// matches no expected status, so the comparison fails and shows why. Other exceptions pass
// through.
std::string statusOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const shared::RunEnded& ended) {
    return ended.status();
  }
  return "(the run did not end)";
}

// ---- avlTree ---------------------------------------------------------------

TEST_F(ContainerTest, AscendingKeysOneToSevenGiveAPerfectTree) {
  auto tree = makeTree();
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(tree->insert(std::make_unique<Item>(k), k), 1);
  EXPECT_EQ(tree->height(), 3);
  ASSERT_NE(tree->rootRecord(), nullptr);
  // Ascending keys need single left rotations only: 3 lifts 2 to the root, 5 lifts 4 over 3, 6
  // moves 4 to the root, and 7 lifts 6 over 5.
  EXPECT_EQ(tree->rootRecord()->key, 4);
  EXPECT_TRUE(tree->balanced());
  EXPECT_EQ(keysInOrder(*tree), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(raised.calls, 0);
}

// Every order of seven keys passes through every rotation case; each tree must
// keep its order, its balance fields and the AVL height bound (at most 4 levels
// for 7 records).
TEST_F(ContainerTest, EveryInsertionOrderOfSevenKeysStaysBalanced) {
  // Must start sorted: next_permutation steps through the orders that follow and returns false
  // after the last, so only from here does the loop see all 7! = 5040.
  std::vector<int> order = {1, 2, 3, 4, 5, 6, 7};
  int trees = 0;
  do {
    auto tree = makeTree();
    for (int k : order) ASSERT_EQ(tree->insert(std::make_unique<Item>(k), k), 1);
    SCOPED_TRACE(::testing::PrintToString(order));
    ASSERT_TRUE(tree->balanced());
    ASSERT_LE(tree->height(), 4);
    ASSERT_EQ(keysInOrder(*tree), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // 0 and 8 lie just outside the recorded keys, so the search is also checked for misses on both
    // sides.
    for (int k = 0; k <= 8; ++k) {
      Item* found = tree->find(k);
      ASSERT_EQ(found != nullptr, k >= 1 && k <= 7);
      if (found != nullptr) {
        ASSERT_EQ(found->key, k);
      }
    }
    ++trees;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(trees, 5040);
}

TEST_F(ContainerTest, RandomInsertsAgreeWithStdMap) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // 2000 draws from 3001 possible keys bring up many duplicates, so both branches below are
    // exercised.
    std::uniform_int_distribution<int> keys(-1500, 1500);
    auto tree = makeTree();
    std::map<int, int> model;
    for (int i = 0; i < 2000; ++i) {
      const int key = keys(random);
      // Reset for each insert, so that the code and the call count below belong to this insert
      // alone.
      raised = Raised{};
      // The payload is the number of the attempt. It later shows whether the tree still holds the
      // first record for a key or a rejected later one.
      const int added = tree->insert(std::make_unique<Item>(key, i), key);
      if (model.count(key) != 0) {
        ASSERT_EQ(added, 0);
        ASSERT_EQ(raised.code, 15);
        ASSERT_STREQ(raised.message, "avlTree - Duplicate key during insert");
      } else {
        ASSERT_EQ(added, 1);
        ASSERT_EQ(raised.calls, 0);
        model[key] = i;
      }
      if (i % 250 == 0) {
        ASSERT_TRUE(tree->balanced());
      }
    }
    ASSERT_TRUE(tree->balanced());
    std::vector<int> expected;
    for (const auto& [key, payload] : model) expected.push_back(key);
    ASSERT_EQ(keysInOrder(*tree), expected);
    // The range goes one step past the drawn keys at either end, where a search must miss.
    for (int key = -1501; key <= 1501; ++key) {
      Item* found = tree->find(key);
      const auto it = model.find(key);
      ASSERT_EQ(found != nullptr, it != model.end()) << key;
      if (found != nullptr) {
        ASSERT_EQ(found->payload, it->second) << "the first record stays";
      }
    }
    // The AVL bound: height < 1.4405 log2(n + 2).
    EXPECT_LT(tree->height(), 1.4405 * std::log2(static_cast<double>(model.size()) + 2));
    EXPECT_EQ(Item::alive, static_cast<int>(model.size())) << "rejected records are released";
  }
}

TEST_F(DefaultHandlerTest, DuplicateKeyEndsTheRunAndLeavesTheTreeUnchanged) {
  auto tree = makeTree();
  // Payloads are ten times the key, so the recorded 20 can be told from the 99 of the rejected
  // record.
  for (int k : {2, 1, 3}) tree->insert(std::make_unique<Item>(k, k * 10), k);
  EXPECT_EQ(statusOf([&] { tree->insert(std::make_unique<Item>(2, 99), 2); }),
            "(15) avlTree - Duplicate key during insert\n");
  EXPECT_EQ(keysInOrder(*tree), (std::vector<int>{1, 2, 3}));
  ASSERT_NE(tree->find(2), nullptr);
  EXPECT_EQ(tree->find(2)->payload, 20);
  EXPECT_TRUE(tree->balanced());
  // Three, not four: the rejected record is released although the handler's exception leaves
  // insert early.
  EXPECT_EQ(Item::alive, 3);
}

TEST_F(DefaultHandlerTest, NullRecordEndsTheRun) {
  auto tree = makeTree();
  tree->insert(std::make_unique<Item>(1), 1);
  EXPECT_EQ(statusOf([&] { tree->insert(nullptr, 5); }),
            "(3) avlTree - insert called with nullpointer\n");
  // Key 5 was passed without a record and must not leave a node behind.
  EXPECT_EQ(keysInOrder(*tree), (std::vector<int>{1}));
}

TEST_F(ContainerTest, NodeThatCannotBeAllocatedLeavesTheTreeUnchanged) {
  auto tree = makeTree();
  for (int k : {4, 2, 6, 1, 3}) tree->insert(std::make_unique<Item>(k), k);
  // Made before allocations start to fail, so that what fails is the tree's own allocation and not
  // the making of the record.
  auto record = std::make_unique<Item>(5);
  int added = -1;
  {
    // The inner block limits the failures to this one insert; the checks and the later insert need
    // memory again.
    test::FailingAllocations failing;
    added = tree->insert(std::move(record), 5);
  }
  EXPECT_EQ(added, 0);
  EXPECT_EQ(raised.code, 1);
  EXPECT_STREQ(raised.message, "avlTree - not enough memory");
  EXPECT_EQ(keysInOrder(*tree), (std::vector<int>{1, 2, 3, 4, 6}));
  EXPECT_TRUE(tree->balanced());
  // The five records of the tree. insert took over the sixth and released it when it could not
  // store it.
  EXPECT_EQ(Item::alive, 5);
  EXPECT_EQ(tree->insert(std::make_unique<Item>(5), 5), 1) << "the tree still works";
}

TEST_F(ContainerTest, RangeWalks) {
  auto tree = makeTree();
  for (int k : {50, 20, 80, 10, 30, 60, 90, 40, 70, 100})
    tree->insert(std::make_unique<Item>(k), k);
  struct Case {
    const char* what;
    int low, high;
    std::vector<int> expected;
  };
  // Both bounds are inclusive and need not be recorded keys: 30 to 45 gives 30 and 40. Reversed
  // bounds give an empty walk and are not swapped.
  const Case cases[] = {
      {"equal recorded bounds", 30, 30, {30}},
      {"equal unrecorded bounds", 35, 35, {}},
      {"reversed bounds", 60, 30, {}},
      {"reversed unrecorded bounds", 65, 25, {}},
      {"unrecorded bounds delimit", 25, 65, {30, 40, 50, 60}},
      {"recorded lower, unrecorded upper", 30, 45, {30, 40}},
      {"whole tree", 10, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"bounds beyond both ends", -1000, 1000, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"below the smallest", -5, 5, {}},
      {"above the largest", 101, 200, {}},
      {"the smallest alone", 0, 15, {10}},
      {"the largest alone", 95, 200, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keysInRange(*tree, c.low, c.high), c.expected);
  }
}

TEST_F(ContainerTest, RangeWalksAgreeWithAFilteredMap) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> keys(0, 400);
  auto tree = makeTree();
  std::map<int, int> model;
  for (int i = 0; i < 300; ++i) {
    const int key = keys(random);
    // emplace reports false for a key already in the model, so the tree is offered each key once
    // and raises no duplicate error.
    if (model.emplace(key, i).second) tree->insert(std::make_unique<Item>(key), key);
  }
  for (int i = 0; i < 500; ++i) {
    // Moving the bounds outward by 10 lets them pass the ends of the key range. They can still be
    // reversed: draws of 300 and 100 give 290 to 110, where no key qualifies and the walk must be
    // empty.
    const int low = keys(random) - 10;
    const int high = keys(random) + 10;
    std::vector<int> expected;
    for (const auto& [key, payload] : model) {
      if (key >= low && key <= high) expected.push_back(key);
    }
    ASSERT_EQ(keysInRange(*tree, low, high), expected) << low << " to " << high;
  }
}

// A narrow range of a large tree must not cost a walk over the whole tree.
TEST_F(ContainerTest, RangeWalkLeavesOutSubtreesOutsideTheRange) {
  auto tree = makeTree();
  // 4095 is 2^12 - 1, so ascending inserts build a perfect tree of 12 levels, as 1 to 7 do with 3.
  for (int k = 1; k <= 4095; ++k) tree->insert(std::make_unique<Item>(k), k);
  int comparisons = 0;
  // Replaces the comparison from makeTree after the inserts are done, so the counter sees the
  // range walk alone.
  tree->setDataCompare([&](const Item& item, const int& bound) {
    ++comparisons;
    return compareInts(item.key, bound);
  });
  EXPECT_EQ(keysInRange(*tree, 2000, 2002), (std::vector<int>{2000, 2001, 2002}));
  // Comparing every record would take at least 4095 calls. The limit of 80 leaves room for the way
  // down 12 levels to both bounds and the three records between them.
  EXPECT_LT(comparisons, 80);
}

TEST_F(ContainerTest, WalksUseTheInstalledVisitFunctions) {
  std::vector<int> visited;
  std::vector<int> rangeVisited;
  // The second constructor argument is what forEach() without arguments calls, and setRangeVisit
  // does the same for forEachInRange. Separate vectors show that neither walk uses the other's
  // function. The lambdas refer to these vectors, which must therefore outlive the tree.
  Tree tree([](const int& key, const Item& item) { return compareInts(key, item.key); },
            [&](Item& item) { visited.push_back(item.key); });
  tree.setDataCompare(
      [](const Item& item, const int& bound) { return compareInts(item.key, bound); });
  tree.setRangeVisit([&](Item& item) { rangeVisited.push_back(item.key); });
  for (int k : {3, 1, 2}) tree.insert(std::make_unique<Item>(k), k);
  tree.forEach();
  tree.forEachInRange(2, 3);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rangeVisited, (std::vector<int>{2, 3}));
}

TEST_F(ContainerTest, DestroyReleasesEveryRecord) {
  {
    auto tree = makeTree();
    for (int k = 0; k < 100; ++k) tree->insert(std::make_unique<Item>(k), k);
    EXPECT_EQ(Item::alive, 100);
    // destroy empties the tree but leaves it usable: the insert below works without setting the
    // comparisons again.
    tree->destroy();
    EXPECT_EQ(Item::alive, 0);
    EXPECT_TRUE(tree->empty());
    EXPECT_EQ(tree->find(5), nullptr);
    EXPECT_EQ(tree->insert(std::make_unique<Item>(5), 5), 1);
    EXPECT_EQ(keysInOrder(*tree), (std::vector<int>{5}));
  }
  EXPECT_EQ(Item::alive, 0) << "the tree's end releases what it holds";
}

TEST(ContainerErrorTest, EachClassHasItsOwnReplaceableHandler) {
  // setErrorHandler returns the handler it replaces. This is a plain TEST, so the default is still
  // installed at this point.
  const ContainerErrorHandler before = Tree::setErrorHandler(recordError);
  EXPECT_EQ(before, &defaultContainerErrorHandler);
  raised = Raised{};
  dList<Item> list;
  EXPECT_EQ(statusOf([&] { list.get(); }), "(2) dList - attempted get from empty list\n")
      << "the list keeps the default";
  EXPECT_EQ(raised.calls, 0);
  EXPECT_EQ(Tree::setErrorHandler(nullptr), &recordError);
  // The return value here is the handler that the null call installed. Passing before also leaves
  // the class as the test found it.
  EXPECT_EQ(Tree::setErrorHandler(before), &defaultContainerErrorHandler)
      << "null restores the default";
}

TEST(ContainerErrorTest, DefaultStatusLine) {
  EXPECT_EQ(formatContainerError(1, "Ran out of memory."), "(1) Ran out of memory.\n");
  EXPECT_EQ(statusOf([] { defaultContainerErrorHandler(15, "x y"); }), "(15) x y\n");
}

// ---- dList -----------------------------------------------------------------

std::vector<int> readList(dList<Item>& list) {
  std::vector<int> keys;
  list.rewind();
  // Counts instead of waiting for an end, because next() stays on the last record and gives no
  // sign of it. For an empty list the loop never calls get(), which would raise an error.
  for (std::int32_t i = 0; i < list.count(); ++i) {
    keys.push_back(list.get()->key);
    list.next();
  }
  return keys;
}

TEST_F(ContainerTest, EmptyListCursorRules) {
  dList<Item> list;
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.position(), 0);
  list.rewind();
  EXPECT_EQ(list.position(), 1) << "rewind sets the position even on an empty list";
  list.next();
  EXPECT_EQ(list.position(), 1);
  // Null is what get() returns once the handler has returned; with the default handler the run
  // would end instead.
  EXPECT_EQ(list.get(), nullptr);
  EXPECT_EQ(raised.code, 2);
  EXPECT_STREQ(raised.message, "dList - attempted get from empty list");
}

TEST_F(ContainerTest, AddsAppendWhileTheCursorStaysOnTheTail) {
  dList<Item> list;
  for (int k = 1; k <= 5; ++k) {
    ASSERT_EQ(list.add(std::make_unique<Item>(k)), 0);
    EXPECT_EQ(list.count(), k);
    // Each add moves the cursor to the new record, so the next add lands behind it and the list
    // grows at its end.
    EXPECT_EQ(list.position(), k);
    EXPECT_EQ(list.get()->key, k);
  }
  EXPECT_EQ(readList(list), (std::vector<int>{1, 2, 3, 4, 5}));
  // After the reading idiom the cursor stays on the last record: no wrap.
  EXPECT_EQ(list.position(), 5);
  list.next();
  EXPECT_EQ(list.position(), 5);
  EXPECT_EQ(list.get()->key, 5);
}

TEST_F(ContainerTest, AddLinksTheRecordInAfterTheCursor) {
  dList<Item> list;
  for (int k = 1; k <= 3; ++k) list.add(std::make_unique<Item>(k));
  // From here the cursor is on 1. Adding 9 gives 1 9 2 3 at position 2; next moves to 2, and 8
  // goes in behind it at position 4; next moves to 3, and 7 goes in at position 6.
  list.rewind();
  list.add(std::make_unique<Item>(9));
  EXPECT_EQ(list.position(), 2);
  EXPECT_EQ(list.get()->key, 9);
  list.next();
  list.add(std::make_unique<Item>(8));
  EXPECT_EQ(list.position(), 4);
  list.next();
  EXPECT_EQ(list.get()->key, 3);
  list.add(std::make_unique<Item>(7));
  EXPECT_EQ(list.position(), 6);
  EXPECT_EQ(list.count(), 6);
  EXPECT_EQ(readList(list), (std::vector<int>{1, 9, 2, 8, 3, 7}));
}

TEST_F(ContainerTest, ListMadeWithAFirstRecord) {
  dList<Item> list(std::make_unique<Item>(4));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.position(), 1);
  EXPECT_EQ(list.get()->key, 4);
  EXPECT_EQ(raised.calls, 0);
}

TEST_F(ContainerTest, ListWhoseFirstRecordCannotBeAddedRaisesErrorOne) {
  auto first = std::make_unique<Item>(4);
  {
    test::FailingAllocations failing;
    // A constructor cannot return a failure code, so the error goes to the handler here, whereas
    // add reports -1 and raises nothing. What remains is an empty list.
    dList<Item> list(std::move(first));
    EXPECT_EQ(list.count(), 0);
  }
  EXPECT_EQ(raised.code, 1);
  EXPECT_STREQ(raised.message, "dList - not enough memory");
  // The variable first is still in scope, so zero shows that the list took the record over and
  // released it.
  EXPECT_EQ(Item::alive, 0);
}

TEST_F(ContainerTest, AddWithoutMemoryReturnsMinusOneAndChangesNothing) {
  dList<Item> list;
  for (int k = 1; k <= 3; ++k) list.add(std::make_unique<Item>(k));
  // Puts the cursor on the middle record, so that a failed add that moved it either way would be
  // noticed.
  list.rewind();
  list.next();
  auto record = std::make_unique<Item>(9);
  int result = 0;
  {
    test::FailingAllocations failing;
    result = list.add(std::move(record));
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(raised.calls, 0) << "add raises no error";
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.position(), 2);
  EXPECT_EQ(list.get()->key, 2);
  EXPECT_EQ(readList(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(ContainerTest, ListDestroyReleasesEveryRecord) {
  dList<Item> list;
  for (int k = 1; k <= 10; ++k) list.add(std::make_unique<Item>(k));
  list.destroy();
  EXPECT_EQ(Item::alive, 0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.get(), nullptr);
  EXPECT_EQ(raised.code, 2);
  // After destroy the list takes records again, starting from an empty list.
  EXPECT_EQ(list.add(std::make_unique<Item>(1)), 0);
  EXPECT_EQ(readList(list), (std::vector<int>{1}));
}

TEST_F(ContainerTest, ListReadWithoutMovingTheCursor) {
  dList<Item> list;
  for (int k = 1; k <= 4; ++k) list.add(std::make_unique<Item>(k));
  list.rewind();
  list.next();
  std::vector<int> keys;
  list.forEachRecord([&](const Item& item) { keys.push_back(item.key); });
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.position(), 2);
  EXPECT_EQ(list.get()->key, 2);
}

// ---- dynMem ----------------------------------------------------------------

TEST_F(ContainerTest, BlockStartsZeroFilled) {
  dynMem block(12);
  ASSERT_EQ(block.size(), 12);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(*block.at(i), 0) << i;
  EXPECT_EQ(block.size(), 12) << "reading inside the block does not grow it";
}

TEST_F(ContainerTest, BlockGrowsToTheByteAskedFor) {
  struct Case {
    std::uint16_t initial;
    std::size_t index;
    std::uint16_t size;
  };
  // The size becomes the larger of the old size and index + 1: byte 11 fits into 12, byte 12 makes
  // it 13, and a block of size 0 grows to 1 for byte 0. Byte 65534 gives 65535, the largest size.
  constexpr Case kCases[] = {
      {12, 5, 12}, {12, 11, 12},  {12, 12, 13},       {12, 22, 23},
      {0, 0, 1},   {1, 200, 201}, {12, 65534, 65535},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.initial << " then byte " << c.index);
    dynMem block(c.initial);
    // Stores 1, 2, 3 and so on, never 0, so bytes that were kept can be told from bytes that
    // growth filled with zero.
    for (std::size_t i = 0; i < c.initial; ++i) *block.at(i) = static_cast<std::uint8_t>(i + 1);
    std::uint8_t* p = block.at(c.index);
    EXPECT_EQ(block.size(), c.size);
    EXPECT_EQ(p, block.data() + c.index);
    for (std::size_t i = 0; i < c.size; ++i) {
      const std::uint8_t expected = i < c.initial ? static_cast<std::uint8_t>(i + 1) : 0;
      ASSERT_EQ(block.data()[i], expected) << i;
    }
  }
}

// One byte at a time, as texts are stored: the size follows exactly, the bytes
// already written stay, and every byte not yet written is zero.
TEST_F(ContainerTest, BlockGrownByteByByteKeepsItsContents) {
  dynMem block(12);
  for (std::size_t i = 0; i < 3000; ++i) {
    *block.at(i) = static_cast<std::uint8_t>('a' + i % 26);
    // The size stays at 12 up to i = 11; from i = 12 it is 13, 14 and so on, with nothing held in
    // reserve that size() would show.
    ASSERT_EQ(block.size(), std::max<std::size_t>(12, i + 1));
  }
  // Jumping from 3000 bytes to index 3005 adds six at once, and the five skipped ones must be zero
  // as well.
  EXPECT_EQ(*block.at(3005), 0);
  EXPECT_EQ(block.size(), 3006);
  for (std::size_t i = 0; i < 3000; ++i) ASSERT_EQ(block.data()[i], 'a' + i % 26) << i;
  for (std::size_t i = 3000; i < 3006; ++i) ASSERT_EQ(block.data()[i], 0) << i;
}

TEST_F(ContainerTest, TextStoredAndReadBack) {
  dynMem block(12);
  block.assign("Intellectual Property Rights");
  EXPECT_EQ(block.text(), "Intellectual Property Rights");
  // The text has 28 characters, and the zero that ends it takes the 29th byte.
  EXPECT_EQ(block.size(), 29);
  EXPECT_EQ(block.data()[28], 0);
  block.assign("Term");
  EXPECT_EQ(block.text(), "Term");
  EXPECT_EQ(block.size(), 29) << "a block never shrinks";
  // Even a block of size 0 has a readable zero at data()[0], so text() needs no special case for
  // it.
  dynMem empty(0);
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.data()[0], 0);
}

TEST_F(ContainerTest, BlockCannotPassSixtyFiveThousandFiveHundredAndThirtyFiveBytes) {
  dynMem block(12);
  block.assign("kept");
  // Index 65535 would need 65536 bytes, one more than a block may have; 65534 is the last index
  // that works.
  std::uint8_t* p = block.at(65535);
  EXPECT_EQ(raised.code, 1);
  EXPECT_STREQ(raised.message, "dynMem - not enough memory");
  EXPECT_EQ(block.size(), 12);
  // If the handler returns, the caller still gets a pointer it can write through, so code that
  // stores a byte without checking for failure does not go through null.
  ASSERT_NE(p, nullptr);
  *p = 'x';  // lands in the scratch area
  EXPECT_EQ(block.text(), "kept");
}

TEST_F(ContainerTest, GrowthWithoutMemoryLeavesTheBlockAsItWas) {
  dynMem block(12);
  block.assign("Completion");
  std::uint8_t* p = nullptr;
  {
    test::FailingAllocations failing;
    // The only growth attempted while allocations fail; the text was stored before.
    p = block.at(100);
  }
  EXPECT_EQ(raised.code, 1);
  EXPECT_STREQ(raised.message, "dynMem - not enough memory");
  EXPECT_EQ(block.size(), 12);
  ASSERT_NE(p, nullptr);
  *p = 'x';
  EXPECT_EQ(block.text(), "Completion");
  // Zero also shows that the x written through the pointer after the failure did not reach this
  // byte.
  EXPECT_EQ(*block.at(100), 0) << "with memory again it grows";
  EXPECT_EQ(block.size(), 101);
}

TEST_F(ContainerTest, BlockThatCannotBeMadeIsEmpty) {
  // An optional lets the block be built inside the failing scope and used after it. It keeps the
  // block within itself, so emplace needs no memory of its own.
  std::optional<dynMem> block;
  {
    test::FailingAllocations failing;
    block.emplace(12);
  }
  EXPECT_EQ(raised.code, 1);
  EXPECT_STREQ(raised.message, "dynMem - not enough memory");
  EXPECT_EQ(block->size(), 0);
  EXPECT_EQ(block->data()[0], 0);
  // A block whose first allocation failed is not lost: it behaves like one of size 0 and grows on
  // the next store.
  block->assign("ok");
  EXPECT_EQ(block->text(), "ok");
}

TEST_F(DefaultHandlerTest, BlockErrorEndsTheRun) {
  dynMem block(12);
  // Index 70000 is beyond the limit whatever memory is free, so no failing allocation has to be
  // arranged.
  EXPECT_EQ(statusOf([&] { block.at(70000); }), "(1) dynMem - not enough memory\n");
  EXPECT_EQ(block.size(), 12);
}

TEST_F(ContainerTest, DestroyedBlockIsEmpty) {
  dynMem block(12);
  block.assign("x");
  block.destroy();
  // Size 0 does not make the block unreadable: text() still returns an empty text, as for a block
  // made with size 0.
  EXPECT_EQ(block.size(), 0);
  EXPECT_EQ(block.text(), "");
}

}  // namespace
}  // namespace qiv::xref
