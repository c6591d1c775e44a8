// The counters of .docx automatic numbering and the drawing of level texts.
#include "tools/modern/docx_numbering.h"

namespace qiv::tools::modern {

namespace {
// Links from a definition to a numbering style and on to another definition
// followed at most.
constexpr std::size_t kMaxStyleLinks = 16;
// A counter stops here rather than overflow.
constexpr long kMaxCounter = 1000000000L;
}  // namespace

std::string NumberLabel::withSuffix() const {
  switch (suffix) {
    case LabelSuffix::Tab:
      return text + '\t';
    case LabelSuffix::Space:
      return text + ' ';
    case LabelSuffix::Nothing:
      break;
  }
  return text;
}

NumberingCounters::NumberingCounters(const NumberingDefinitions& definitions)
    : definitions_(definitions) {}

// False has two meanings, told apart by `error`: empty when numId names no instance, filled when
// the definitions are broken. next() relies on this, so `error` must be empty on entry.
bool NumberingCounters::resolve(int numId, Resolved& out, std::string& error) const {
  const auto instance = definitions_.instances.find(numId);
  if (instance == definitions_.instances.end()) return false;
  // Stays the instance the paragraph named, even when links lead to another definition below. Its
  // overrides are thus applied to the levels finally found, and those of linked instances are not
  // consulted.
  out.instance = &instance->second;
  int abstractId = instance->second.abstractId;
  std::set<int> visited;
  for (;;) {
    visited.insert(abstractId);
    const auto abstract = definitions_.abstracts.find(abstractId);
    if (abstract == definitions_.abstracts.end()) {
      error = "list " + std::to_string(numId) + " refers to abstract list definition " +
              std::to_string(abstractId) + ", which does not exist";
      return false;
    }
    const std::string& link = abstract->second.numStyleLink;
    if (link.empty()) {
      out.abstractId = abstractId;
      out.abstract = &abstract->second;
      return true;
    }
    const auto style = definitions_.styleInstances.find(link);
    const auto linked = style == definitions_.styleInstances.end()
                            ? definitions_.instances.end()
                            : definitions_.instances.find(style->second);
    if (linked == definitions_.instances.end()) {
      error = "abstract list definition " + std::to_string(abstractId) +
              " takes its levels from numbering style '" + link + "', which has no list";
      return false;
    }
    // Stops a chain that returns to a definition already seen, which would otherwise loop forever.
    // If definition 1 links to a style whose list uses definition 1 again, the first link already
    // fails. The size limit ends long chains in the same way.
    if (visited.count(linked->second.abstractId) || visited.size() > kMaxStyleLinks) {
      error = "abstract list definition " + std::to_string(abstractId) +
              " refers to itself through numbering style '" + link + "'";
      return false;
    }
    abstractId = linked->second.abstractId;
  }
}

const NumberingLevel& NumberingCounters::levelOf(const Resolved& r, int level) const {
  // An override replaces the level only if it carries a defined one; an override with just a start
  // leaves the abstract level in force. `level` must be 0 to 8, as the array is indexed unchecked.
  const auto o = r.instance->overrides.find(level);
  if (o != r.instance->overrides.end() && o->second.level && o->second.level->defined) {
    return *o->second.level;
  }
  return r.abstract->levels[static_cast<std::size_t>(level)];
}

long NumberingCounters::startOf(const Resolved& r, int level) const {
  const auto o = r.instance->overrides.find(level);
  // An explicit start override wins over the start of a replacing level.
  if (o != r.instance->overrides.end() && o->second.start) return *o->second.start;
  return levelOf(r, level).start;
}

NumberingCounters::Outcome NumberingCounters::next(int numId, std::optional<int> level,
                                                   std::string_view styleId) {
  Outcome outcome;
  if (numId == 0) return outcome;
  Resolved r;
  if (!resolve(numId, r, outcome.error)) {
    // An unknown list leaves the paragraph unnumbered, while a broken definition is passed on as
    // an error.
    outcome.undefined = outcome.error.empty();
    return outcome;
  }
  int l = 0;
  if (level) {
    l = *level;
  } else if (!styleId.empty()) {
    // The first level with this style wins; if none has it, `l` stays 0.
    for (int i = 0; i < kNumberingLevels; ++i) {
      if (levelOf(r, i).style == styleId) {
        l = i;
        break;
      }
    }
  }
  const std::string where = "list " + std::to_string(numId);
  // Must come before levelOf, which doesn't check the index.
  if (l < 0 || l >= kNumberingLevels) {
    outcome.error = "a paragraph of " + where + " is at level " + std::to_string(l) +
                    ", and levels run from 0 to 8";
    return outcome;
  }
  const NumberingLevel& lvl = levelOf(r, l);
  if (!lvl.defined) {
    outcome.error =
        "a paragraph of " + where + " is at level " + std::to_string(l) + ", which is not defined";
    return outcome;
  }

  // Keyed by the definition reached after links, so lists that resolve to the same one share their
  // counters. A new entry starts with every level unset.
  State& state = states_[r.abstractId];
  // Runs only at an instance's first use. If list 1 has reached 3 and list 2 shares its
  // definition, list 2 goes on with 4; with a start override of 5 it begins at 5.
  if (usedInstances_.insert(numId).second) {
    for (const auto& [overridden, o] : r.instance->overrides) {
      if (o.start && overridden >= 0 && overridden < kNumberingLevels) {
        state.set[static_cast<std::size_t>(overridden)] = false;
      }
    }
  }
  const auto li = static_cast<std::size_t>(l);
  // The first use shows the start value itself; only later uses count up.
  if (!state.set[li]) {
    state.value[li] = startOf(r, l);
    state.set[li] = true;
  } else if (state.value[li] < kMaxCounter) {
    ++state.value[li];
  }
  // Deeper levels start again after this one. `restart` counts from 1 and `l` from 0: with restart
  // 2, paragraphs at levels 0 and 1 reset the deeper level, one at level 2 does not.
  for (int m = l + 1; m < kNumberingLevels; ++m) {
    const int restart = levelOf(r, m).restart;
    if (restart < 0 || (restart > 0 && l < restart)) {
      state.set[static_cast<std::size_t>(m)] = false;
    }
  }

  NumberLabel label;
  label.suffix = lvl.suffix;
  const std::string& text = lvl.text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only one digit is read, so "%10" is level 1's number followed by '0'. A '%' without a digit
    // from 1 to 9 is copied as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const int k = text[++i] - '1';
      const NumberingLevel& shown = levelOf(r, k);
      if (!shown.defined) {
        outcome.error = "level " + std::to_string(l) + " of " + where +
                        " shows the number of level " + std::to_string(k) +
                        ", which is not defined";
        return outcome;
      }
      const auto ki = static_cast<std::size_t>(k);
      // A level not used since it last started again shows one less than its
      // start, as a skipped heading level shows 0.
      const long value = state.set[ki] ? state.value[ki] : startOf(r, k) - 1;
      // In a legal level, a parent numbered II and a second level at 3 draw "%1.%2" as "2.3", not
      // "II.3". Bullets and levels without a number keep their own format.
      label.text += formatNumber(value, lvl.legal && shown.format != NumberFormat::None &&
                                                shown.format != NumberFormat::Bullet
                                            ? NumberFormat::Decimal
                                            : shown.format);
    } else {
      label.text += text[i];
    }
  }
  // Set only once the whole text is drawn, so an outcome with an error carries no half-built
  // label.
  outcome.label = std::move(label);
  return outcome;
}

}  // namespace qiv::tools::modern
