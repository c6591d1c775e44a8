// .doc and .rtf documents through LibreOffice: soffice converts them to .docx
// in a private temporary folder, started without a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::tools::modern {

/// Runs a program by name (searched on PATH) with an argument vector, no
/// shell; answers its exit status, or -1 with `notFound` set when there is no
/// such program, or -1 for any other failure to start it.
using ProgramRunner = std::function<int(const std::vector<std::string>& argv, bool& notFound)>;

/// What the user installs to convert .doc and .rtf.
inline constexpr const char* kOfficePackage = "libreoffice-writer";

/// Converts `bytes` (a .doc when `extension` is "doc", an .rtf for "rtf")
/// to .docx bytes in `docx`. False with `error` saying why: soffice missing
/// (naming the package), failed, or wrote nothing. The temporary folder is
/// removed in every case.
bool convertThroughOffice(std::string_view bytes, std::string_view extension,
                          const ProgramRunner& run, std::string& docx, std::string& error);

/// The argument vector that converts `input` into `outFolder`, with a
/// profile of its own in `profileFolder` so that a running office is not
/// disturbed.
std::vector<std::string> officeArguments(const std::string& input, const std::string& outFolder,
                                         const std::string& profileFolder);

}  // namespace qiv::tools::modern
