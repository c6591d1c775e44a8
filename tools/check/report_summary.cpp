// Counting the ERROR and note lines of a report by kind.
#include "tools/check/report_summary.h"

#include <algorithm>

namespace qiv::check {

namespace {

struct KindRule {
  std::string_view text;  // found anywhere in the line
  std::string_view kind;
};

// Looked at in order: the first rule whose text the line holds names its kind.
constexpr KindRule kKinds[] = {
    {"at the top of a range", "missing range end"},
    {"non-existent clause", "missing clause"},
    {"clause omitted", "omitted clause"},
    {"clauses omitted", "omitted clause"},
    {"clause sequence error", "sequence error"},
    {"may duplicate", "duplicate clause"},
    {"nested quote", "nested quote"},
    {"terminating quote without a starting quote", "unopened quote"},
    {"is too long", "long quotation"},
    {"end-of-paragraph occured within quoted text", "unclosed quote"},
    {"references are equal", "equal range"},
    {"upper clause of range is less than lower", "reversed range"},
    {"Invalid clause reference", "invalid reference"},
    {"Table of Contents found", "contents table"},
    {"OVERFLOW", "overflow"},
    {"Maximum clause number was exceeded", "clause limit"},
};

std::string kindOf(std::string_view line) {
  for (const KindRule& rule : kKinds) {
    if (line.find(rule.text) != std::string_view::npos) return std::string(rule.kind);
  }
  return "other";
}

std::string plural(int count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// "(2 omitted clauses, 1 duplicate clause)" in the order the kinds first came.
std::string byKind(const ReportSummary& summary, bool errors) {
  std::vector<std::pair<std::string, int>> counts;
  for (const Observation& o : summary.observations) {
    if (o.error != errors || o.remark) continue;
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& entry) { return entry.first == o.kind; });
    if (it == counts.end()) {
      counts.emplace_back(o.kind, 1);
    } else {
      ++it->second;
    }
  }
  if (counts.empty()) return "";
  std::string out = " (";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) out += ", ";
    out += plural(counts[i].second, counts[i].first);
  }
  return out + ")";
}

}  // namespace

int ReportSummary::errors() const {
  return static_cast<int>(std::count_if(observations.begin(), observations.end(),
                                        [](const Observation& o) { return o.error; }));
}

int ReportSummary::notes() const {
  return static_cast<int>(
      std::count_if(observations.begin(), observations.end(),
                    [](const Observation& o) { return !o.error && !o.remark; }));
}

ReportSummary summariseReport(std::string_view report) {
  ReportSummary summary;
  // The banner, the settings and the caution box come before this line; the
  // document's own name in the box can hold any text.
  constexpr std::string_view kStart = "Start, free memory: ";
  const std::size_t start = report.find(kStart);
  if (start == std::string_view::npos) return summary;
  // The listings begin with a form feed; the names in them are the document's
  // words, never observations.
  const std::size_t end = std::min(report.find('\f', start), report.size());
  std::string_view body = report.substr(start, end - start);
  while (!body.empty()) {
    const std::size_t eol = body.find('\n');
    std::string_view line = body.substr(0, eol);
    body = eol == std::string_view::npos ? std::string_view{} : body.substr(eol + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.find("*** ") == std::string_view::npos) continue;
    if (line.find("*** Last clause number processed was") != std::string_view::npos) continue;
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    Observation o;
    o.error = line.find("*** ERROR:") != std::string_view::npos;
    o.remark = !o.error && line.find("*** (") != std::string_view::npos;
    o.kind = o.remark ? "remark" : kindOf(line);
    o.line = std::string(line);
    summary.observations.push_back(std::move(o));
  }
  return summary;
}

std::string describeCounts(const ReportSummary& summary) {
  return plural(summary.errors(), "error") + byKind(summary, true) + ", " +
         plural(summary.notes(), "note") + byKind(summary, false);
}

}  // namespace qiv::check
