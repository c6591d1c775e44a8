// The containers driven by arbitrary operation sequences and checked against
// simple models: avlTree against std::map (order, search, range walks,
// balance), dList against a vector with a cursor, dynMem against a byte
// vector.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backend/xref/avl_tree.h"
#include "backend/xref/container_error.h"
#include "backend/xref/d_list.h"
#include "backend/xref/dyn_mem.h"
#include "fuzz/fuzz_bytes.h"

namespace {

using qiv::xref::avlTree;
using qiv::xref::dList;
using qiv::xref::dynMem;

// The tree cases give every record a new payload, so a record that replaced another under the same
// key would show. The list cases store one value in both fields.
struct Record {
  int key;
  int payload;
};

// Shared by all three containers' handlers. Nothing clears it on success, so a case that checks it
// must set it to 0 just before the call under test.
int lastCode = 0;
void keepCode(int code, std::string_view) { lastCode = code; }

using qiv::fuzz::check;
using Input = qiv::fuzz::FuzzBytes;

int compareInts(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

// A key from one byte, in a small range round zero so that keys meet.
int small(Input& in) { return static_cast<int>(in.byte() % 64) - 8; }

// Walks tree and model in step, so a wrong order, key or payload fails at the first differing
// record. The end check after the walk catches records the tree has lost.
void checkTree(avlTree<Record, int>& tree, const std::map<int, int>& model) {
  check(tree.balanced());
  auto it = model.begin();
  tree.forEach([&](Record& r) {
    check(it != model.end() && it->first == r.key && it->second == r.payload);
    ++it;
  });
  check(it == model.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  avlTree<Record, int>::setErrorHandler(keepCode);
  dList<Record>::setErrorHandler(keepCode);
  dynMem::setErrorHandler(keepCode);

  avlTree<Record, int> tree([](const int& k, const Record& r) { return compareInts(k, r.key); });
  // The arguments come in the opposite order to the comparison above: record first, then key. Each
  // gives the sign of its left argument against its right.
  tree.setDataCompare([](const Record& r, const int& b) { return compareInts(r.key, b); });
  std::map<int, int> model;

  dList<Record> list;
  std::vector<int> listModel;
  std::size_t cursor = 0;  // index in listModel; meaningful when not empty
  // Counts from 1 where cursor counts from 0, so it is cursor + 1 once the list has a record. On
  // an empty list it is 0 until a rewind makes it 1.
  std::int32_t position = 0;

  dynMem block(12);
  std::vector<std::uint8_t> blockModel(12, 0);

  Input in(data, size);
  int serial = 0;
  while (in.more()) {
    switch (in.byte() % 9) {
      case 0: {  // tree insert
        const int key = small(in);
        lastCode = 0;
        const int added = tree.insert(std::make_unique<Record>(Record{key, ++serial}), key);
        // A duplicate leaves the model's older payload in place although serial has moved on, so
        // the tree must keep its first record too.
        const bool fresh = model.emplace(key, serial).second;
        check(added == (fresh ? 1 : 0));
        check(fresh ? lastCode == 0 : lastCode == 15);
        break;
      }
      case 1: {  // tree find
        const int key = small(in);
        Record* r = tree.find(key);
        const auto it = model.find(key);
        check((r != nullptr) == (it != model.end()));
        if (r != nullptr) check(r->payload == it->second);
        break;
      }
      case 2: {  // range walk
        const int low = small(in);
        const int high = small(in);
        std::vector<int> got;
        tree.forEachInRange(low, high, [&](Record& r) { got.push_back(r.key); });
        // Scanning the whole model also covers low above high, where nothing is expected.
        std::vector<int> expected;
        for (const auto& [k, p] : model) {
          if (k >= low && k <= high) expected.push_back(k);
        }
        check(got == expected);
        break;
      }
      case 3:
        checkTree(tree, model);
        break;
      case 4: {  // list add after the cursor
        const int value = ++serial;
        check(list.add(std::make_unique<Record>(Record{value, value})) == 0);
        if (listModel.empty()) {
          listModel.push_back(value);
          cursor = 0;
          position = 1;
        } else {
          // The new record becomes the current one: with 5, 7 and cursor 0, adding 9 gives 5, 9, 7
          // and cursor 1.
          listModel.insert(listModel.begin() + static_cast<std::ptrdiff_t>(cursor) + 1, value);
          ++cursor;
          ++position;
        }
        break;
      }
      case 5:
        list.rewind();
        cursor = 0;
        position = 1;
        break;
      case 6: {
        list.next();
        // At the last record, or on an empty list, next must leave the position alone.
        if (position < static_cast<std::int32_t>(listModel.size())) {
          ++cursor;
          ++position;
        }
        lastCode = 0;
        Record* r = list.get();
        if (listModel.empty()) {
          check(r == nullptr && lastCode == 2);
        } else {
          check(r != nullptr && r->key == listModel[cursor]);
        }
        check(list.position() == position);
        check(list.count() == static_cast<std::int32_t>(listModel.size()));
        break;
      }
      case 7: {  // dynMem store
        // Reaches 255 * 300 + 255 = 76755, so indexes fall on both sides of the size limit.
        const std::size_t index = static_cast<std::size_t>(in.byte()) * 300 + in.byte();
        const std::uint8_t value = in.byte();
        lastCode = 0;
        *block.at(index) = value;
        // The store has already been made, so at must yield a writable byte even here. The model
        // stays as it was, and a later compare expects the block's size and bytes unchanged.
        if (index >= dynMem::kMaxSize) {
          check(lastCode == 1);  // the block cannot pass 65535 bytes
          break;
        }
        // Growth is exact and zero filled: index 20 on 12 bytes gives 21.
        if (index >= blockModel.size()) blockModel.resize(index + 1, 0);
        blockModel[index] = value;
        break;
      }
      default: {  // dynMem compare
        check(block.size() == blockModel.size());
        for (std::size_t i = 0; i < blockModel.size(); ++i) check(block.data()[i] == blockModel[i]);
        break;
      }
    }
  }
  // The input may end without choosing a tree check, and the list cases only look at the current
  // record, so both are compared in full here.
  checkTree(tree, model);
  std::size_t i = 0;
  list.forEachRecord(
      [&](const Record& r) { check(i < listModel.size() && r.key == listModel[i++]); });
  check(i == listModel.size());
  return 0;
}
