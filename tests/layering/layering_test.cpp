// The layering of the sources: the rules on small cases, then every include of
// the tree and every library's declared links against them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/layering/include_rules.h"

namespace qiv::layering {
namespace {

namespace fs = std::filesystem;

// Exercises the rules on literal inputs first, then applies them to the real sources and to two
// lists written by the build. The tree tests get their paths from the macros QIV_SOURCE_DIR,
// QIV_LINK_DECLARATIONS and QIV_TARGET_SOURCES, which must be defined when this is compiled.
// checkedSources picks the files, readText loads them, and the rule functions return messages that
// are gathered into one string and compared with "", so a single failure lists all the faults
// found. The tests share no state and each reads what it needs afresh.
TEST(IncludeScan, FindsEveryIncludeWithItsLine) {
  const auto includes = scanIncludes(
      "// a \"comment.h\"\n"
      "#include \"platform/files.h\"\n"
      "  #  include <unistd.h>\n"
      "#define X 1\n"
      "#include<vector>\n");
  ASSERT_EQ(includes.size(), 3u);
  EXPECT_EQ(includes[0].line, 2);
  EXPECT_EQ(includes[0].target, "platform/files.h");
  EXPECT_FALSE(includes[0].angled);
  EXPECT_EQ(includes[1].line, 3);
  EXPECT_EQ(includes[1].target, "unistd.h");
  EXPECT_TRUE(includes[1].angled);
  // The last include has no blank before '<', which the pattern must accept.
  EXPECT_EQ(includes[2].target, "vector");
}

// Each row is one including file, one include as written and the verdict. Nothing is read from
// disk, so the files named need not exist; only their paths matter.
TEST(IncludeRules, DirectionAndOperatingSystemHeaders) {
  struct Case {
    const char* file;
    const char* include;  // "<x>" or "x" as written
    bool allowed;
  };
  constexpr Case kCases[] = {
      // Down the chain is allowed, up it or sideways is not.
      {"shared/control_panel.cpp", "platform/files.h", true},
      {"platform/files.cpp", "shared/control_panel.h", false},
      {"shared/hand_over.cpp", "backend/input/token.h", false},
      {"backend/input/tokenizer.cpp", "shared/control_panel.h", true},
      {"backend/input/tokenizer.cpp", "backend/analysis/phrases.h", false},
      {"backend/analysis/phrases.cpp", "backend/input/token.h", true},
      {"backend/analysis/phrases.cpp", "backend/xref/reference.h", false},
      {"backend/xref/reference.cpp", "backend/analysis/clause_number.h", true},
      {"backend/xref/reference.cpp", "platform/screen.h", true},
      {"backend/xref/reference.cpp", "backend/driver/back_end.h", false},
      {"backend/driver/run_back_end.cpp", "backend/xref/reference.h", true},
      {"backend/driver/back_end.h", "frontend/front_end.h", false},
      // The front end and the browser stand on shared and platform only.
      {"frontend/front_end.cpp", "shared/control_panel.h", true},
      {"frontend/front_end.cpp", "backend/input/document_reader.h", false},
      {"frontend/front_end.cpp", "browser/pager.h", false},
      {"browser/pager.cpp", "frontend/prompts.h", false},
      {"browser/pager.cpp", "platform/text_file.h", true},
      {"tools/qivwords_main.cpp", "backend/input/document_reader.h", true},
      {"tools/document_maker.cpp", "frontend/prompts.h", false},
      // Test code is never a dependency of the programs.
      {"shared/control_panel.cpp", "tests/support/temp_folder.h", false},
      // A name beside the file, or climbing out of it.
      {"backend/xref/reference.cpp", "reference.h", true},
      {"backend/xref/reference.cpp", "../analysis/phrases.h", true},
      {"shared/hand_over.cpp", "../backend/xref/reference.h", false},
      {"shared/hand_over.cpp", "../../outside.h", false},
      // Operating-system and terminal headers: platform and the mains only.
      {"platform/terminal.cpp", "<curses.h>", true},
      {"platform/process.cpp", "<sys/wait.h>", true},
      {"backend/driver/main.cpp", "<unistd.h>", true},
      {"tools/qivdoc_main.cpp", "<fcntl.h>", true},
      {"backend/input/byte_source.cpp", "<fcntl.h>", false},
      {"shared/control_panel.cpp", "<sys/stat.h>", false},
      {"frontend/front_end.cpp", "<curses.h>", false},
      {"frontend/front_end.cpp", "<ncursesw/curses.h>", false},
      {"browser/pager.cpp", "<csignal>", false},
      {"backend/driver/run_back_end.cpp", "<signal.h>", false},
      {"frontend/main_menu.cpp", "<termios.h>", false},
      {"frontend/front_end.cpp", "<string>", true},
      {"frontend/front_end.cpp", "<cstdio>", true},
      // Tests, benchmarks and fuzz targets may include anything.
      {"tests/faults/fault_rig.cpp", "<signal.h>", true},
      {"bench/backend_bench.cpp", "backend/driver/back_end.h", true},
      {"fuzz/parser_fuzz.cpp", "tests/parser/parser_rig.h", true},
      // A new folder must be placed in the layering first.
      {"backend/spelling/checker.cpp", "platform/files.h", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
    // Turns the written form into what scanIncludes would deliver: "<curses.h>" has 10 characters,
    // and substr(1, 8) leaves "curses.h". A row's include must not be empty, since front() is
    // called on it.
    std::string target = c.include;
    const bool angled = target.front() == '<';
    if (angled) target = target.substr(1, target.size() - 2);
    // The 1 is a filler for the line number, which includeProblem does not read.
    const auto problem = includeProblem(c.file, {1, target, angled});
    // No problem means allowed, hence the negation. The text after << shows the reason when a row
    // meant to be allowed is refused.
    EXPECT_EQ(!problem.has_value(), c.allowed) << problem.value_or("");
  }
}

// Compares whole messages, so a change of wording in includeProblem or list(), or of the rows used
// here, must be repeated in these strings.
TEST(IncludeRules, MessagesNameTheFoldersAndWhatIsAllowed) {
  // The row for backend/analysis fills three of its six slots; the expected text shows that the
  // empty ones leave no stray commas.
  EXPECT_EQ(includeProblem("backend/analysis/phrases.cpp", {3, "backend/xref/reference.h", false}),
            "backend/analysis may not include backend/xref/ (it may use platform, shared, "
            "backend/input)");
  // "sys/stat.h" is caught by the folder entry "sys/", not by a name of its own.
  EXPECT_EQ(includeProblem("shared/control_panel.cpp", {6, "sys/stat.h", true}),
            "<sys/stat.h> belongs to the operating system: only platform/ and a program's "
            "main.cpp use it");
  // platform has an empty row, which is the case where list() answers "nothing else".
  EXPECT_EQ(includeProblem("platform/files.cpp", {2, "shared/fixed_text.h", false}),
            "platform may not include shared/ (it may use nothing else)");
}

TEST(LinkRules, DeclarationsMustMatchTheIncludes) {
  struct Case {
    const char* name;
    // The same order as the sets in LibraryUse; the rows below are filled by position, so swapping
    // two of these would silently change their meaning.
    std::set<std::string> headers, sources, linked, linkedPublicly;
    std::vector<std::string> problems;
  };
  // const and not constexpr, since the sets and vectors allocate memory.
  const Case kCases[] = {
      {"exact",
       {"backend/analysis"},
       {"platform"},
       {"qiv_analysis", "qiv_platform"},
       {"qiv_analysis"},
       {}},
      {"an include without its link",
       {"backend/analysis"},
       {"platform"},
       {"qiv_analysis"},
       {"qiv_analysis"},
       {"backend/xref includes platform/ but does not link qiv_platform"}},
      {"a header exposes a PRIVATE link",
       {"platform"},
       {},
       {"qiv_platform"},
       {},
       {"backend/xref's headers include platform/: link qiv_platform PUBLIC"}},
      {"PUBLIC where only sources include it",
       {},
       {"shared"},
       {"qiv_shared"},
       {"qiv_shared"},
       {"backend/xref links qiv_shared PUBLIC but its headers do not include shared/: link it "
        "PRIVATE"}},
      {"a link nothing needs",
       {"backend/analysis"},
       {},
       {"qiv_analysis", "qiv_input"},
       {"qiv_analysis"},
       {"backend/xref links qiv_input but includes nothing from backend/input/"}},
      {"its own folder and other libraries are not links to check",
       {"backend/xref"},
       {},
       {"GTest::gtest", "qiv_test_support"},
       {},
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Filled by position too, so the members of LibraryUse must keep their order. The messages
    // begin with the folder passed to linkProblems, not with this target name.
    LibraryUse use{"qiv_xref", c.headers, c.sources, c.linked, c.linkedPublicly};
    // Compares the messages, their number and their order; an empty list stands for declarations
    // that match.
    EXPECT_EQ(linkProblems("backend/xref", use), c.problems);
  }
}

// The sample has a project library with one public and one private link, a library that links only
// a system file, and a line without tabs.
TEST(LinkRules, DeclarationsAsTheBuildWritesThem) {
  const auto byFolder = parseLinkDeclarations(
      "qiv_xref\tbackend/xref\tqiv_analysis;qiv_platform\tqiv_analysis;$<LINK_ONLY:qiv_platform>\n"
      "qiv_platform\tplatform\t/usr/lib/libncursesw.so\t$<LINK_ONLY:/usr/lib/libncursesw.so>\n"
      "broken line\n");
  // "broken line" splits into one field instead of four and is dropped, leaving two folders.
  ASSERT_EQ(byFolder.size(), 2u);
  const LibraryUse& xref = byFolder.at("backend/xref").at(0);
  EXPECT_EQ(xref.target, "qiv_xref");
  // Both links count as linked, while only the unwrapped qiv_analysis is also public.
  EXPECT_EQ(xref.linked, (std::set<std::string>{"qiv_analysis", "qiv_platform"}));
  EXPECT_EQ(xref.linkedPublicly, std::set<std::string>{"qiv_analysis"});
  // The ncurses path lacks the "qiv_" prefix and is filtered out, yet the platform entry itself
  // must remain: at() throws if it is missing.
  EXPECT_TRUE(byFolder.at("platform").at(0).linked.empty());
}

// Covers a library and a program built from their own folder, a test file used by a fuzz target, a
// path that detours through "..", a target with an empty folder field, and a tools file, for which
// no library can be named.
TEST(SourceRules, ALibrarysFilesAreCompiledOnlyInItsOwnFolder) {
  const auto problems = borrowedSources(
      "qiv_analysis\tbackend/analysis\tbackend/analysis/phrases.cpp;backend/analysis/x.cpp\n"
      "qivovl2\tbackend/driver\tbackend/driver/main.cpp\n"
      "parser_fuzz\tfuzz\tfuzz/parser_fuzz.cpp;tests/parser/parser_invariants.cpp;"
      "fuzz/../backend/analysis/phrases.cpp\n"
      "panel_fuzz\tfuzz\tfuzz/panel_fuzz.cpp;shared/control_panel.cpp\n"
      "qiv_bench_contract\t\tbench/backend_contract.cpp\n"
      "maker_test\ttests/tools\ttools/document_maker.cpp\n");
  // Messages follow the order of the input lines. The source from tests/ gives none, because tests
  // is not a checked folder.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "parser_fuzz compiles backend/analysis/phrases.cpp of backend/analysis/: link "
                "qiv_analysis instead",
                "panel_fuzz compiles shared/control_panel.cpp of shared/: link qiv_shared instead",
                "maker_test compiles tools/document_maker.cpp of tools/: link its library instead",
            }));
}

// The sources of the checked folders, relative to the root (build folders and
// the rest of the tree are never walked).
std::vector<std::string> checkedSources(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& top : fs::directory_iterator(root)) {
    // Receives the bare top name, so all of backend is walked, including subfolders without a row;
    // includeProblem can then report those.
    if (!top.is_directory() || !isCheckedFolder(top.path().filename().string())) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      // Other files, such as CMakeLists.txt, are left out. The link test relies on this list when
      // it tells headers from sources.
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc") continue;
      // generic_string writes '/' on every platform, and folderOf and the other rules split on
      // that character alone.
      files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  // Directory iteration has no guaranteed order; sorting keeps the failure text the same from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

// A file that cannot be opened gives an empty string and no error, so the tests that read the
// build's lists check for emptiness themselves.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(Layering, EveryIncludeOfTheTreeFollowsTheRules) {
  const fs::path root = QIV_SOURCE_DIR;
  const auto files = checkedSources(root);
  // With no files the loop would find no problems and the test would pass, so a wrong root has to
  // fail here.
  ASSERT_GT(files.size(), 20u) << "no sources found under " << root;
  std::string problems;
  for (const std::string& file : files) {
    for (const Include& include : scanIncludes(readText(root / file))) {
      // The path must be the one relative to the root, as checkedSources returns it; an absolute
      // path would belong to no checked folder and pass unexamined.
      if (const auto problem = includeProblem(file, include)) {
        problems += file + ":" + std::to_string(include.line) + ": " + *problem + "\n";
      }
    }
  }
  EXPECT_EQ(problems, "");
}

TEST(Layering, EveryLibraryLinksWhatItIncludes) {
  const fs::path root = QIV_SOURCE_DIR;
  const std::string declarations = readText(QIV_LINK_DECLARATIONS);
  // Stops at a missing or empty list, which would otherwise show up as one "no library" message
  // for each folder.
  ASSERT_FALSE(declarations.empty()) << "no link declarations at " << QIV_LINK_DECLARATIONS;
  const auto byFolder = parseLinkDeclarations(declarations);

  std::map<std::string, LibraryUse> uses;
  for (const std::string& file : checkedSources(root)) {
    const std::string folder = folderOf(file);
    // Folders without a library, such as tools, have no links to compare. Counting a main's
    // includes would demand links of the library that only the program needs.
    if (!libraryOf(folder) || isProgramMain(file)) continue;  // a main is its program's
    // operator[] creates the entry even when the file includes nothing from the project, so the
    // folder's library must still be declared.
    LibraryUse& use = uses[folder];
    // Of the four extensions that checkedSources lets through, this leaves .h and .hpp as headers.
    // The difference decides whether a link has to be PUBLIC.
    const bool header = fs::path(file).extension() != ".cpp" && fs::path(file).extension() != ".cc";
    for (const Include& include : scanIncludes(readText(root / file))) {
      const auto used = includedFolder(file, include);
      if (!used || *used == folder) continue;
      (header ? use.usedByHeaders : use.usedBySources).insert(*used);
    }
  }
  std::string problems;
  for (auto& [folder, use] : uses) {
    SCOPED_TRACE(folder);
    // Dereferenced without a test because the loop above admits only folders for which libraryOf
    // gave a name.
    const std::string library = *libraryOf(folder);
    const auto declared = byFolder.find(folder);
    const LibraryUse* found = nullptr;
    if (declared != byFolder.end()) {
      // A folder can declare a program beside its library, so the target is chosen by name. The
      // pointer stays valid because byFolder is not changed afterwards.
      for (const LibraryUse& d : declared->second) {
        if (d.target == library) found = &d;
      }
    }
    if (found == nullptr) {
      problems += folder + ": no library " + library + " in its CMakeLists.txt\n";
      // Without a declaration, linkProblems would only add a missing link for each folder used.
      continue;
    }
    use.target = library;
    // Joins the declared links to the folders collected from the includes; linkProblems needs both
    // halves in the same object.
    use.linked = found->linked;
    use.linkedPublicly = found->linkedPublicly;
    for (const std::string& p : linkProblems(folder, use)) problems += p + "\n";
  }
  EXPECT_EQ(problems, "");
}

TEST(Layering, NoTargetCompilesAnotherFoldersSources) {
  const std::string sources = readText(QIV_TARGET_SOURCES);
  // An empty list has no borrowed sources and would pass, so it is refused first.
  ASSERT_FALSE(sources.empty()) << "no target sources at " << QIV_TARGET_SOURCES;
  std::string problems;
  for (const std::string& p : borrowedSources(sources)) problems += p + "\n";
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace qiv::layering
