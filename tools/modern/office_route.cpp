// The soffice conversion in a private folder made with mkdtemp.
#include "tools/modern/office_route.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qiv::tools::modern {

namespace {
// Removes the folder and all in it when it goes out of scope.
struct PrivateFolder {
  std::string path;
  ~PrivateFolder() {
    // The path stays empty until the folder exists, so an early return removes nothing.
    if (path.empty()) return;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

std::vector<std::string> officeArguments(const std::string& input, const std::string& outFolder,
                                         const std::string& profileFolder) {
  return {"soffice",      "-env:UserInstallation=file://" + profileFolder,
          "--headless",   "--norestore",
          "--convert-to", "docx",
          "--outdir",     outFolder,
          input};
}

bool convertThroughOffice(std::string_view bytes, std::string_view extension,
                          const ProgramRunner& run, std::string& docx, std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "qivdoc-XXXXXX").string();
  PrivateFolder folder;
  // mkdtemp replaces the X characters in place, so afterwards `pattern` holds the real folder
  // name.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder for the conversion";
    return false;
  }
  folder.path = pattern;
  const std::string input = folder.path + "/document." + std::string(extension);
  {
    // The inner block closes the stream, and so flushes it, before soffice opens the file.
    std::ofstream out(input, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write the document into the temporary folder";
      return false;
    }
  }
  bool notFound = false;
  const int status =
      run(officeArguments(input, folder.path + "/out", folder.path + "/profile"), notFound);
  // Tested before the status, because a missing program also answers -1 and needs the message that
  // names the package.
  if (notFound) {
    error = std::string("converting a .") + std::string(extension) +
            " document needs LibreOffice, and soffice was not found: install the package " +
            kOfficePackage + ", or save the document as .docx";
    return false;
  }
  if (status != 0) {
    error = "soffice could not convert the document (exit status " + std::to_string(status) + ")";
    return false;
  }
  // soffice names its result after the input, so document.rtf becomes document.docx. A zero status
  // alone is not enough: the file must also open.
  std::ifstream in(folder.path + "/out/document.docx", std::ios::binary);
  if (!in) {
    error = "soffice wrote no .docx for the document";
    return false;
  }
  // Read in full here, since the folder goes away on return.
  docx.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace qiv::tools::modern
