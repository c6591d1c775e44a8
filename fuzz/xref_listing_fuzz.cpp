// The report writer's listings on arbitrary page sizes and reference lists:
// whatever the widths, lengths, kinds and parts, no field is written past,
// and every reference text (cut to 255 characters) is in the listing.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "backend/analysis/progress.h"
#include "backend/xref/named_table.h"
#include "backend/xref/report_writer.h"
#include "fuzz/fuzz_bytes.h"
#include "shared/control_panel.h"

namespace {

using qiv::xref::ReferentKind;

using qiv::fuzz::check;
using Input = qiv::fuzz::FuzzBytes;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  qiv::shared::ControlPanel panel;
  panel.pageWidth = static_cast<std::int16_t>(in.word() % 400);
  panel.pageLength = static_cast<std::int16_t>(in.word() % 120);
  panel.caseSensitiveNames = in.byte() & 1;
  qiv::analysis::NoProgress progress;
  qiv::xref::NamedTable table(panel, progress);

  std::vector<std::string> texts;
  std::string name = "Term";
  table.addEntry(name, 1, ReferentKind::Definition, 1);
  while (in.more()) {
    const std::uint8_t op = in.byte();
    if (op % 16 == 0) {
      name = "Term" + std::to_string(in.byte());
      table.addEntry(name, 1, static_cast<ReferentKind>(in.byte() % 3), in.byte() % 12);
      continue;
    }
    // Texts of letters and full stops, 0 to 300 characters, often repeated.
    const std::size_t length = op % 4 == 0 ? in.byte() + in.byte() % 50 : in.byte() % 24;
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text.push_back(i % 3 == 2 ? '.' : static_cast<char>('a' + op % 26));
    const int part = in.byte() % 4 == 0 ? in.word() : 1;
    table.addReference(name, text, static_cast<ReferentKind>(in.byte() % 3), part);
    texts.push_back(text.substr(0, 255));
  }

  qiv::shared::FixedText<10> label{"MSW"};
  std::string documentName = "A.DOC";
  qiv::shared::FixedText<35> title{"Definitions Cross Reference"};
  std::ostringstream out;
  qiv::xref::ReportWriter writer(out, {panel, label, documentName, title, [] {
                                         return std::string("10:15 AM, Monday 03 Mar '97\n");
                                       }});
  writer.writeListing(table, table.entryCount());
  check(writer.columnCount() >= 1 && writer.columnCount() <= 10);
  const std::string listing = out.str();
  for (const std::string& text : texts) check(listing.find(text) != std::string::npos);
  return 0;
}
