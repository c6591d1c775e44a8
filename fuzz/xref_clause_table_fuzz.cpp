// The clause table driven by arbitrary sequences of clauses, references and
// ranges, before and after it is compacted, checked against a simple model:
// every clause lists exactly the references recorded to it, in the order
// recorded, and the count takes a range once for every clause it covers.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/clause_number.h"
#include "backend/analysis/progress.h"
#include "backend/xref/clause_table.h"
#include "fuzz/fuzz_bytes.h"
#include "shared/control_panel.h"

namespace {

using qiv::analysis::ClauseKey;
using qiv::xref::ReferentKind;

using qiv::fuzz::check;
using Input = qiv::fuzz::FuzzBytes;

// Keys of one or two levels from one byte: few enough that clauses, bounds
// and references meet.
ClauseKey keyOf(std::uint8_t b) {
  ClauseKey key{};
  key[0] = static_cast<std::int16_t>(b % 16);
  key[1] = static_cast<std::int16_t>((b / 16) % 4);
  return key;
}

std::string textOf(const ClauseKey& key) {
  return std::to_string(key[0]) + "." + (key[1] != 0 ? std::to_string(key[1]) + "." : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qiv::shared::ControlPanel panel;
  std::ostringstream report;
  qiv::analysis::ClauseContext context{panel, report};
  qiv::analysis::NoProgress progress;
  qiv::xref::ClauseTable table(progress);
  // Every clause with its references as the listing shows them.
  std::map<ClauseKey, std::vector<std::string>> model;
  std::int64_t count = 0;

  const auto number = [&](const ClauseKey& key) {
    qiv::analysis::ClauseNumber n('9', context);
    n.key = key;
    n.text = textOf(key);
    return n;
  };
  // Few texts, so that many references share one; kinds and parts tell them
  // apart.
  const char* const kTexts[] = {"1.", "2.", "Term", ""};

  Input in(data, size);
  while (in.more()) {
    const std::uint8_t op = in.byte();
    const ClauseKey key = keyOf(in.byte());
    const qiv::xref::Referrer referrer{kTexts[op / 8 % 4], static_cast<ReferentKind>(op / 32 % 3),
                                       static_cast<std::int16_t>(1 + op / 96)};
    const std::string shown = referrer.text + "/" +
                              std::to_string(static_cast<int>(referrer.kind)) + "/" +
                              std::to_string(referrer.partNumber);
    switch (op % 8) {
      case 0:
      case 1: {
        const bool fresh = model.emplace(key, std::vector<std::string>{}).second;
        check(table.addClause(number(key), 1) ==
              (fresh ? qiv::xref::TableStatus::Done : qiv::xref::TableStatus::AlreadyPresent));
        break;
      }
      case 2:
        table.compact();
        break;
      case 3:
      case 4: {
        const auto found = model.find(key);
        const auto status = table.addReference(number(key), referrer);
        check(status == (found != model.end() ? qiv::xref::TableStatus::Done
                                              : qiv::xref::TableStatus::NoSuchEntry));
        if (found != model.end()) {
          found->second.push_back(shown);
          ++count;
        }
        break;
      }
      case 5:
      case 6: {
        const ClauseKey upper = keyOf(in.byte());
        table.addRangeReferences(number(key), number(upper), referrer, "9.");
        for (auto it = model.lower_bound(key); it != model.end() && !(upper < it->first); ++it) {
          it->second.push_back(shown);
          ++count;
        }
        break;
      }
      default: {
        auto it = model.begin();
        table.forEachEntry([&](const qiv::xref::ListingEntry& entry) {
          check(it != model.end() && entry.name == textOf(it->first));
          check(entry.references.count() == static_cast<std::int32_t>(it->second.size()));
          check(entry.references.empty() == it->second.empty());
          std::size_t i = 0;
          entry.references.forEachRecord([&](const qiv::xref::Reference& r) {
            check(i < it->second.size() && std::string(r.text) + "/" +
                                                   std::to_string(static_cast<int>(r.kind)) + "/" +
                                                   std::to_string(r.partNumber) ==
                                               it->second[i]);
            ++i;
          });
          check(i == it->second.size());
          ++it;
        });
        check(it == model.end());
        break;
      }
    }
    check(table.referenceCount() == count);
  }
  return 0;
}
