// numbering.xml into list definitions: abstractNum levels, num instances with
// their level overrides.
#include "tools/modern/docx_numbering_xml.h"

#include "tools/modern/xml_part.h"

namespace qiv::tools::modern {

namespace {

// Turns the XML of a numbering part into lookup tables of list definitions and list instances,
// both keyed by their integer ids. The walk goes over the root's direct children once, so
// definitions and instances may come in any order, and an instance keeps only the id of its
// definition without checking that it exists. One level reader serves both the levels of a
// definition and the replacement levels inside an instance's overrides. Entries without a usable
// id or level index are skipped, not reported as errors.
bool isOn(const pugi::xml_node& flag) {
  if (!flag) return false;
  const auto v = attributeNamed(flag, "val");
  return !v || !(*v == "0" || *v == "false" || *v == "off");
}

// A missing child and a child without a usable val both give nullopt, so callers keep their
// default in either case.
std::optional<long> childNumber(const pugi::xml_node& node, std::string_view local) {
  const pugi::xml_node child = childNamed(node, local);
  return child ? numberAttribute(child, "val") : std::nullopt;
}

NumberingLevel readLevel(const pugi::xml_node& lvl) {
  NumberingLevel level;
  // Marks a level that was present in the XML, as opposed to one left at its defaults in the
  // levels array.
  level.defined = true;
  if (const auto start = childNumber(lvl, "start")) level.start = *start;
  if (const auto format = childValue(lvl, "numFmt")) {
    level.format = docxNumberFormat(*format).value_or(NumberFormat::Decimal);
  }
  if (const auto text = childValue(lvl, "lvlText")) level.text = *text;
  if (const auto restart = childNumber(lvl, "lvlRestart")) {
    // Clamped before the cast to int: -5 becomes -1, 12 becomes 9, and 0 stays 0. Without the
    // element the default restart is kept.
    level.restart = *restart < 0 ? -1 : static_cast<int>(*restart > 9 ? 9 : *restart);
  }
  level.legal = isOn(childNamed(lvl, "isLgl"));
  if (const auto suffix = childValue(lvl, "suff")) {
    if (*suffix == "space") level.suffix = LabelSuffix::Space;
    if (*suffix == "nothing") level.suffix = LabelSuffix::Nothing;
  }
  if (const auto style = childValue(lvl, "pStyle")) level.style = *style;
  return level;
}

// Gives -1 for a missing or out-of-range ilvl. Callers must test for it before using the result as
// an index.
int levelIndex(const pugi::xml_node& node) {
  const auto ilvl = numberAttribute(node, "ilvl");
  return ilvl && *ilvl >= 0 && *ilvl < kNumberingLevels ? static_cast<int>(*ilvl) : -1;
}

}  // namespace

NumberingDefinitions readNumberingDefinitions(const pugi::xml_node& root) {
  NumberingDefinitions defs;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    const std::string_view name = localName(n);
    if (name == "abstractNum") {
      const auto id = numberAttribute(n, "abstractNumId");
      if (!id) continue;
      AbstractNumbering abstract;
      if (const auto link = childValue(n, "numStyleLink")) abstract.numStyleLink = *link;
      for (pugi::xml_node lvl = n.first_child(); lvl; lvl = lvl.next_sibling()) {
        if (localName(lvl) != "lvl") continue;
        const int i = levelIndex(lvl);
        if (i >= 0) abstract.levels[static_cast<std::size_t>(i)] = readLevel(lvl);
      }
      // A later definition with the same id replaces the earlier one.
      defs.abstracts[static_cast<int>(*id)] = std::move(abstract);
    } else if (name == "num") {
      const auto id = numberAttribute(n, "numId");
      const auto abstractId = childNumber(n, "abstractNumId");
      if (!id || !abstractId) continue;
      NumberingInstance instance;
      instance.abstractId = static_cast<int>(*abstractId);
      for (pugi::xml_node o = n.first_child(); o; o = o.next_sibling()) {
        if (localName(o) != "lvlOverride") continue;
        const int i = levelIndex(o);
        if (i < 0) continue;
        LevelOverride override;
        // The start value and the replacement level are independent: an override may carry either,
        // both or neither.
        override.start = childNumber(o, "startOverride");
        if (const pugi::xml_node lvl = childNamed(o, "lvl")) override.level = readLevel(lvl);
        instance.overrides[i] = std::move(override);
      }
      defs.instances[static_cast<int>(*id)] = std::move(instance);
    }
  }
  return defs;
}

}  // namespace qiv::tools::modern
