// The layering rules as tables: what each folder may use, which headers belong
// to the operating system, which library holds each folder.
#include "tests/layering/include_rules.h"

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace qiv::layering {

namespace {

// Judges includes and link lists by reducing each path to a folder key and looking that key up in
// one constant table. An include goes from scanIncludes to includeProblem, which takes the
// including file's key from folderOf and the included one from includedFolder, then searches the
// row's permitted keys. Link checking works on sets: parseLinkDeclarations fills in the declared
// links, the caller adds the folders found in use, and linkProblems compares the two in both
// directions. No results are kept between calls, so order matters only where one call feeds the
// next.
struct Layer {
  // Spelled exactly as folderOf returns it, with no trailing slash, because layerOf compares whole
  // strings.
  std::string_view folder;
  std::string_view library;              // empty for a folder of programs only
  // Slots left over are empty views, which list() skips. The tools row fills all six, so a seventh
  // entry needs a larger array here and in list().
  std::array<std::string_view, 6> uses;  // besides the folder itself
};

// One way: platform <- shared <- input <- analysis <- xref <- driver; the
// front end and the browser on shared and platform only; the tools on the back
// end.
constexpr Layer kLayers[] = {
    {"platform", "qiv_platform", {}},
    {"shared", "qiv_shared", {"platform"}},
    {"backend/input", "qiv_input", {"platform", "shared"}},
    {"backend/analysis", "qiv_analysis", {"platform", "shared", "backend/input"}},
    {"backend/xref", "qiv_xref", {"platform", "shared", "backend/input", "backend/analysis"}},
    {"backend/driver",
     "qiv_driver",
     {"platform", "shared", "backend/input", "backend/analysis", "backend/xref"}},
    {"frontend", "qiv_frontend", {"platform", "shared"}},
    {"browser", "qiv_browser", {"platform", "shared"}},
    {"tools",
     "",
     {"platform", "shared", "backend/input", "backend/analysis", "backend/xref", "backend/driver"}},
};

// Top folders whose code is checked; a folder under backend/ that is not in
// the table is itself a fault.
constexpr std::string_view kCheckedTops[] = {"platform", "shared",  "backend",
                                             "frontend", "browser", "tools"};
// Top folders an include may name besides those.
constexpr std::string_view kOtherTops[] = {"tests", "bench", "fuzz"};

// Headers of the operating system and the terminal library, by exact name or
// (ending in '/') by folder.
constexpr std::string_view kOsHeaders[] = {
    "unistd.h",   "fcntl.h",   "sys/",      "signal.h",    "csignal",  "spawn.h",  "termios.h",
    "curses.h",   "ncurses.h", "ncursesw/", "term.h",      "dirent.h", "poll.h",   "pwd.h",
    "grp.h",      "dlfcn.h",   "pthread.h", "sched.h",     "pty.h",    "utmp.h",   "libgen.h",
    "glob.h",     "wordexp.h", "netdb.h",   "netinet/",    "arpa/",    "locale.h", "clocale",
    "langinfo.h", "wchar.h",   "ftw.h",     "semaphore.h", "syslog.h", "iconv.h",
};

// The pointer leads into the constant table and stays valid for the whole run. A key without a
// row, such as "backend/spelling" or plain "backend", gives null, which both callers test for.
const Layer* layerOf(std::string_view folder) {
  for (const Layer& layer : kLayers) {
    if (layer.folder == folder) return &layer;
  }
  return nullptr;
}

// Without a '/', find gives npos and substr returns the whole path, so a bare folder name is its
// own top. The result is a view into the argument and must not outlive it.
std::string_view topOf(std::string_view path) { return path.substr(0, path.find('/')); }

bool isProjectTop(std::string_view top) {
  return std::find(std::begin(kCheckedTops), std::end(kCheckedTops), top) !=
             std::end(kCheckedTops) ||
         std::find(std::begin(kOtherTops), std::end(kOtherTops), top) != std::end(kOtherTops);
}

bool isOsHeader(std::string_view name) {
  for (std::string_view h : kOsHeaders) {
    // A folder entry matches by prefix, "sys/" covering "sys/wait.h", while a plain entry must
    // match in full, so "term.h" does not cover "termios.h". back() requires that no entry is
    // empty.
    if (h.back() == '/' ? name.substr(0, h.size()) == h : name == h) return true;
  }
  return false;
}

// "a/b/../c/./d.h" as "a/c/d.h"; nothing when it climbs above the root.
std::optional<std::string> normalise(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // The npos case needs its own branch: npos + 1 wraps to 0, which would leave the path as it
    // was and loop forever.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

// An empty list still gives a phrase, so that the message for platform reads "it may use nothing
// else".
std::string list(const std::array<std::string_view, 6>& uses) {
  std::string out;
  for (std::string_view use : uses) {
    if (use.empty()) continue;
    if (!out.empty()) out += ", ";
    out += use;
  }
  return out.empty() ? "nothing else" : out;
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  // After a trailing ';' from equals the size; that last round adds nothing and leaves by the
  // break.
  while (from <= text.size()) {
    const std::size_t semi = text.find(';', from);
    const std::size_t to = semi == std::string_view::npos ? text.size() : semi;
    // Empty items are dropped: "a;;b" gives "a" and "b", and an empty text gives no items.
    if (to > from) items.emplace_back(text.substr(from, to - from));
    if (semi == std::string_view::npos) break;
    from = semi + 1;
  }
  return items;
}

bool isProjectLibrary(std::string_view name) { return name.substr(0, 4) == "qiv_"; }

// The reverse of libraryOf. A library outside the table, such as qiv_test_support, gives nothing,
// and linkProblems then leaves it alone.
std::optional<std::string> folderOfLibrary(std::string_view library) {
  for (const Layer& layer : kLayers) {
    if (!layer.library.empty() && layer.library == library) return std::string(layer.folder);
  }
  return std::nullopt;
}

}  // namespace

std::vector<Include> scanIncludes(std::string_view text) {
  // Group 1 is the opening delimiter, which decides angled, and group 2 the text up to the closing
  // one. The anchor admits only blanks before '#', so an include quoted after "//" is not taken.
  // Being static, the pattern is built once, on the first call.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::vector<Include> includes;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    if (std::regex_search(line, m, kInclude)) {
      includes.push_back({number, m[2].str(), m[1].str() == "<"});
    }
  }
  return includes;
}

std::string folderOf(std::string_view path) {
  const std::string_view top = topOf(path);
  // Only backend is split a level deeper: "backend/input/token.h" gives "backend/input".
  if (top != "backend" || path.size() == top.size()) return std::string(top);
  const std::size_t second = path.find('/', top.size() + 1);
  // A file directly under backend/ keeps the key "backend", which has no row, so includeProblem
  // reports it. The argument must be a file's path: "backend/xref" alone would also give
  // "backend".
  if (second == std::string_view::npos) return std::string(top);
  return std::string(path.substr(0, second));
}

// Looks at the top folder alone, so "backend/spelling" counts as checked and goes on to fail the
// table lookup in includeProblem.
bool isCheckedFolder(std::string_view folder) {
  const std::string_view top = topOf(folder);
  return std::find(std::begin(kCheckedTops), std::end(kCheckedTops), top) != std::end(kCheckedTops);
}

bool isProgramMain(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  constexpr std::string_view kMain = "main.cpp";
  // The size test asks for at least one character before "_main.cpp" and keeps the unsigned
  // subtraction below from wrapping on short names. The underscore is part of the comparison, so
  // "domain.cpp" is not a main.
  return name == kMain || (name.size() > kMain.size() + 1 &&
                           name.substr(name.size() - kMain.size() - 1) == "_main.cpp");
}

std::optional<std::string> includedFolder(std::string_view path, const Include& include) {
  // Tested before the delimiter, so a path from the root is resolved alike in quotes and in angle
  // brackets.
  if (isProjectTop(topOf(include.target))) {
    const auto normal = normalise(include.target);
    return normal ? std::optional<std::string>(folderOf(*normal)) : std::nullopt;
  }
  if (include.angled) return std::nullopt;
  // A quoted name that is not from the root is looked up beside the file.
  const std::size_t slash = path.rfind('/');
  // The slash is kept: "backend/xref/reference.cpp" with "../analysis/phrases.h" makes
  // "backend/xref/../analysis/phrases.h", which normalises into backend/analysis.
  const std::string beside =
      std::string(slash == std::string_view::npos ? "" : path.substr(0, slash + 1)) +
      include.target;
  const auto normal = normalise(beside);
  // ".." is in no row, so includeProblem refuses the include; returning nothing would make it pass
  // for a library header.
  if (!normal) return std::string("..");
  return folderOf(*normal);
}

std::optional<std::string> includeProblem(std::string_view path, const Include& include) {
  const std::string from = folderOf(path);
  // Has to come before the table lookup, or tests, bench and fuzz would be reported as missing
  // from the table.
  if (!isCheckedFolder(from)) return std::nullopt;
  const Layer* layer = layerOf(from);
  if (layer == nullptr) return from + " is not in the layering table";
  const auto folder = includedFolder(path, include);
  if (!folder) {
    if (isOsHeader(include.target) && from != "platform" && !isProgramMain(path)) {
      return "<" + include.target +
             "> belongs to the operating system: only platform/ and a program's main.cpp use it";
    }
    return std::nullopt;
  }
  // A folder's own key is not in its row, so it is accepted here.
  if (*folder == from) return std::nullopt;
  if (std::find(layer->uses.begin(), layer->uses.end(), *folder) != layer->uses.end()) {
    return std::nullopt;
  }
  return from + " may not include " + *folder + "/ (it may use " + list(layer->uses) + ")";
}

std::optional<std::string> libraryOf(std::string_view folder) {
  const Layer* layer = layerOf(folder);
  if (layer == nullptr || layer->library.empty()) return std::nullopt;
  return std::string(layer->library);
}

// The first pass looks for used folders whose link is missing or too private, the second for links
// that are unused or too public. Sets iterate in sorted order, so the messages come out in the
// same order on each run.
std::vector<std::string> linkProblems(std::string_view folder, const LibraryUse& use) {
  std::vector<std::string> problems;
  const std::string name(folder);
  std::set<std::string> used = use.usedByHeaders;
  used.insert(use.usedBySources.begin(), use.usedBySources.end());
  for (const std::string& other : used) {
    if (other == name) continue;
    // A folder without a library, such as tests, has nothing to link and is passed over.
    const auto library = libraryOf(other);
    if (!library) continue;
    if (use.linked.count(*library) == 0) {
      problems.push_back(name + " includes " + other + "/ but does not link " + *library);
    } else if (use.usedByHeaders.count(other) != 0 && use.linkedPublicly.count(*library) == 0) {
      problems.push_back(name + "'s headers include " + other + "/: link " + *library + " PUBLIC");
    }
  }
  for (const std::string& library : use.linked) {
    const auto other = folderOfLibrary(library);
    if (!other) continue;
    if (used.count(*other) == 0) {
      problems.push_back(name + " links " + library + " but includes nothing from " + *other + "/");
    } else if (use.linkedPublicly.count(library) != 0 && use.usedByHeaders.count(*other) == 0) {
      problems.push_back(name + " links " + library + " PUBLIC but its headers do not include " +
                         *other + "/: link it PRIVATE");
    }
  }
  return problems;
}

std::map<std::string, std::vector<LibraryUse>> parseLinkDeclarations(std::string_view text) {
  std::map<std::string, std::vector<LibraryUse>> byFolder;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits on tabs and keeps empty fields, so a library with two empty link lists still yields
    // four.
    for (;;) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(
          line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    if (fields.size() != 4) continue;
    // The two usedBy sets stay empty here; the caller must fill them before linkProblems can
    // compare anything.
    LibraryUse use;
    use.target = fields[0];
    for (const std::string& item : splitList(fields[2])) {
      if (isProjectLibrary(item)) use.linked.insert(item);
    }
    for (const std::string& item : splitList(fields[3])) {
      // An item wrapped as $<LINK_ONLY:qiv_platform> does not begin with "qiv_", so private links
      // drop out by the same prefix test.
      if (isProjectLibrary(item)) use.linkedPublicly.insert(item);
    }
    // A folder may declare several targets, hence a vector for each key.
    byFolder[fields[1]].push_back(std::move(use));
  }
  return byFolder;
}

std::vector<std::string> borrowedSources(std::string_view text) {
  std::vector<std::string> problems;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find('\t');
    // A missing first tab is passed on as npos, so the one test below covers both tabs.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    const std::string target = line.substr(0, first);
    const std::string folder = line.substr(first + 1, second - first - 1);
    for (const std::string& source : splitList(std::string_view(line).substr(second + 1))) {
      // Normalised first, so "fuzz/../backend/analysis/phrases.cpp" is charged to backend/analysis
      // and not to fuzz.
      const auto normal = normalise(source);
      if (!normal) continue;
      const std::string owner = folderOf(*normal);
      if (!isCheckedFolder(owner) || owner == folder) continue;
      const auto library = libraryOf(owner);
      // A checked folder without a library, such as tools, falls back to the general wording.
      problems.push_back(target + " compiles " + *normal + " of " + owner + "/: link " +
                         library.value_or("its library") + " instead");
    }
  }
  return problems;
}

}  // namespace qiv::layering
