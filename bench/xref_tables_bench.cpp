// Growth of the cross-reference tables' costs with the size of a document:
// a range reference in a small and in a large clause table, a text stored one
// character at a time, and a listing of few and of many references. Each
// figure is a ratio of two timings taken in the same run, alternating, so a
// busy machine slows both sides alike. Exit status 1 when a target is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/progress.h"
#include "backend/xref/avl_tree.h"
#include "backend/xref/clause_table.h"
#include "backend/xref/dyn_mem.h"
#include "backend/xref/report_writer.h"
#include "shared/control_panel.h"

namespace {

using qiv::analysis::ClauseContext;
using qiv::analysis::ClauseNumber;
using qiv::xref::ClauseTable;
using qiv::xref::ReferentKind;
using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Clause numbers 1.1 to (n / 10).10, two levels.
struct Document {
  explicit Document(int clauses) : context{panel, report}, table(progress) {
    panel.clauseFormat[0] = {qiv::shared::NumberingType::Arabic, 0, '.', 1};
    panel.clauseFormat[1] = {qiv::shared::NumberingType::Arabic, '.', '.', 1};
    for (int i = 0; i < clauses; ++i) table.addClause(number(i), 1);
  }
  ClauseNumber number(int i) {
    ClauseNumber n('9', context);
    n.key[0] = static_cast<std::int16_t>(i / 10 + 1);
    n.key[1] = static_cast<std::int16_t>(i % 10 + 1);
    n.text = std::to_string(n.key[0]) + "." + std::to_string(n.key[1]) + ".";
    return n;
  }

  qiv::shared::ControlPanel panel;
  std::ostringstream report;
  ClauseContext context;
  qiv::analysis::NoProgress progress;
  ClauseTable table;
};

// Ranges of three clauses at random places, referred to from one clause.
double rangeReferences(Document& d, int clauses, int ranges, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<ClauseNumber, ClauseNumber>> bounds;
  bounds.reserve(static_cast<std::size_t>(ranges));
  for (int r = 0; r < ranges; ++r) {
    const int low = static_cast<int>(random() % static_cast<unsigned>(clauses - 3));
    bounds.emplace_back(d.number(low), d.number(low + 2));
  }
  const qiv::xref::Referrer referrer{"7.1.", ReferentKind::Clause, 1};
  return seconds([&] {
           for (const auto& [low, high] : bounds)
             d.table.addRangeReferences(low, high, referrer, "7.1.");
         }) /
         ranges;
}

// The same ranges found by a walk over every clause that compares each with
// both bounds: what a range walk costs when it enters every subtree.
struct KeyTree {
  explicit KeyTree(Document& d, int clauses)
      : format(d.panel.clauseFormat), tree([this](const Key& k, const Key& r) {
          return qiv::analysis::compareClauseKeys(k, r, format);
        }) {
    for (int i = 0; i < clauses; ++i) {
      const Key key = d.number(i).key;
      tree.insert(std::make_unique<Key>(key), key);
    }
  }
  using Key = qiv::analysis::ClauseKey;
  const qiv::shared::ClauseFormat& format;
  qiv::xref::avlTree<Key, Key> tree;
};

double rangeByFullWalk(Document& d, KeyTree& keys, int clauses, int ranges, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<KeyTree::Key, KeyTree::Key>> bounds;
  for (int r = 0; r < ranges; ++r) {
    const int low = static_cast<int>(random() % static_cast<unsigned>(clauses - 3));
    bounds.emplace_back(d.number(low).key, d.number(low + 2).key);
  }
  long found = 0;
  const double t = seconds([&] {
    for (const auto& [low, high] : bounds) {
      keys.tree.forEach([&](KeyTree::Key& key) {
        if (qiv::analysis::compareClauseKeys(key, low, keys.format) >= 0 &&
            qiv::analysis::compareClauseKeys(key, high, keys.format) <= 0) {
          ++found;
        }
      });
    }
  });
  if (found != 3L * ranges) std::abort();
  return t / ranges;
}

double storeText(std::size_t length, int rounds) {
  return seconds([&] {
           for (int r = 0; r < rounds; ++r) {
             qiv::xref::dynMem block(12);
             for (std::size_t i = 0; i < length; ++i) *block.at(i) = 'x';
             *block.at(length) = 0;
             if (block.size() != length + 1) std::abort();
           }
         }) /
         rounds;
}

double appendString(std::size_t length, int rounds) {
  return seconds([&] {
           for (int r = 0; r < rounds; ++r) {
             std::string s;
             for (std::size_t i = 0; i < length; ++i) s.push_back('x');
             if (s.size() != length) std::abort();
           }
         }) /
         rounds;
}

// A listing of `references` references spread over `clauses` clauses.
double listing(int clauses, int references) {
  Document d(clauses);
  for (int r = 0; r < references; ++r) {
    d.table.addReference(d.number(r % clauses), d.number((r * 7) % clauses).text.view(),
                         ReferentKind::Clause, 1 + r % 3);
  }
  qiv::shared::FixedText<10> label{"MSW"};
  std::string name = "BENCH.DOC";
  qiv::shared::FixedText<35> title{"Clause Number Cross Reference"};
  std::ostringstream out;
  qiv::xref::ReportWriter writer(out, {d.panel, label, name, title, [] {
                                         return std::string("10:15 AM, Monday 03 Mar '97\n");
                                       }});
  return seconds([&] { writer.writeListing(d.table, d.table.referenceCount()); }) / references;
}

bool report(const char* what, double ratio, double target) {
  const bool met = ratio <= target;
  std::printf("%-58s %8.2f  (target at most %.1f) %s\n", what, ratio, target,
              met ? "ok" : "MISSED");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int small = 10000, large = 160000;
  Document smallDocument(small), largeDocument(large);
  KeyTree smallKeys(smallDocument, small), largeKeys(largeDocument, large);

  std::vector<double> rangeSmall, rangeLarge, walkSmall, walkLarge, text, string, listSmall,
      listLarge;
  for (int r = 0; r < rounds; ++r) {
    rangeSmall.push_back(rangeReferences(smallDocument, small, 20000, 1 + r));
    rangeLarge.push_back(rangeReferences(largeDocument, large, 20000, 1 + r));
    walkSmall.push_back(rangeByFullWalk(smallDocument, smallKeys, small, 20, 1 + r));
    walkLarge.push_back(rangeByFullWalk(largeDocument, largeKeys, large, 20, 1 + r));
    text.push_back(storeText(60000, 20));
    string.push_back(appendString(60000, 20));
    listSmall.push_back(listing(2000, 20000));
    listLarge.push_back(listing(32000, 320000));
  }

  std::printf("range of 3 clauses: %.2f us in %d clauses, %.2f us in %d clauses\n",
              median(rangeSmall) * 1e6, small, median(rangeLarge) * 1e6, large);
  std::printf("walk over every clause: %.1f us in %d clauses, %.1f us in %d clauses\n",
              median(walkSmall) * 1e6, small, median(walkLarge) * 1e6, large);
  std::printf("60000-character text: %.1f us stored byte by byte, %.1f us as a std::string\n",
              median(text) * 1e6, median(string) * 1e6);
  std::printf("listing: %.3f us per reference of 20000, %.3f us per reference of 320000\n",
              median(listSmall) * 1e6, median(listLarge) * 1e6);

  bool met = true;
  // Sixteen times the clauses: a range walk that looks only at the nodes on
  // its way costs a few more levels; one over every node costs 16 times more.
  met &= report("range reference, 16x the clauses (time per range)",
                median(rangeLarge) / median(rangeSmall), 4.0);
  std::printf("%-58s %8.2f  (for comparison)\n", "walk over every clause, 16x the clauses",
              median(walkLarge) / median(walkSmall));
  // Storing one character at a time must stay within a small factor of a
  // string append; growing by one byte per character would copy 1.8 GB.
  met &=
      report("text stored byte by byte against std::string", median(text) / median(string), 15.0);
  met &= report("listing, 16x the references (time per reference)",
                median(listLarge) / median(listSmall), 4.0);
  return met ? 0 : 1;
}
