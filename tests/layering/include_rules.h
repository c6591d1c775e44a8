// Which folder may include which: the one-way layering of the libraries, the
// operating-system headers kept to platform/ and the programs' mains, and the
// link declarations that must match what a library includes.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::layering {

/// One `#include` line of a source file.
struct Include {
  int line = 0;         ///< 1-based line number
  std::string target;   ///< the text between the quotes or angle brackets
  bool angled = false;  ///< <...> rather than "..."
};

/// Every `#include` line of `text`, in order.
std::vector<Include> scanIncludes(std::string_view text);

/// The folder a source path (relative to the repository root) belongs to as
/// far as layering goes: "backend/xref" for "backend/xref/reference.cpp",
/// "shared" for "shared/control_panel.h", "tests" for anything under tests/.
std::string folderOf(std::string_view path);

/// True for the folders whose includes are checked (the libraries and tools);
/// tests, benchmarks and fuzz targets may include anything.
bool isCheckedFolder(std::string_view folder);

/// True for a program's main file ("main.cpp", or a tool's "NAME_main.cpp").
bool isProgramMain(std::string_view path);

/// Why the file at `path` may not have `include`, or nothing when it may.
std::optional<std::string> includeProblem(std::string_view path, const Include& include);

/// The project folder an include names ("platform" for "platform/files.h"),
/// resolved against the including file's folder when it is relative; nothing
/// for a system or library header.
std::optional<std::string> includedFolder(std::string_view path, const Include& include);

/// What one library folder uses and declares, for the link check.
struct LibraryUse {
  std::string target;                    ///< the CMake library of the folder
  std::set<std::string> usedByHeaders;   ///< project folders its headers include
  std::set<std::string> usedBySources;   ///< project folders its other files include
  std::set<std::string> linked;          ///< project libraries it links (PUBLIC or PRIVATE)
  std::set<std::string> linkedPublicly;  ///< those it passes on to its users (PUBLIC)
};

/// The CMake library that holds a folder's code ("qiv_xref" for "backend/xref"),
/// or nothing for a folder without one.
std::optional<std::string> libraryOf(std::string_view folder);

/// What is wrong with a library's declared links: a used folder not linked, a
/// folder its headers expose linked PRIVATE, a PUBLIC or unused link it does
/// not need. Empty when the declarations match the includes.
std::vector<std::string> linkProblems(std::string_view folder, const LibraryUse& use);

/// Link declarations as the build writes them: one line per library,
/// "TARGET<TAB>SOURCE_FOLDER<TAB>LINK_LIBRARIES<TAB>INTERFACE_LINK_LIBRARIES",
/// the lists separated by ';'. Returns, by source folder, the target with its
/// project links; a PRIVATE link is the one wrapped in $<LINK_ONLY:...> in the
/// interface list.
std::map<std::string, std::vector<LibraryUse>> parseLinkDeclarations(std::string_view text);

/// The sources that a target compiles out of a checked folder other than its
/// own: a test, benchmark or fuzz target building a library's file a second
/// time instead of linking the library. One message each; `text` is the
/// build's list, "TARGET<TAB>SOURCE_FOLDER<TAB>SOURCES" a line, the sources
/// separated by ';' and named from the root.
std::vector<std::string> borrowedSources(std::string_view text);

}  // namespace qiv::layering
