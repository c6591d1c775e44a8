// Zip packages through libzip, from memory, with inflate caps.
#include "tools/modern/package.h"

#include <zip.h>

#include <vector>

namespace qiv::tools::modern {

// Serves the parts of a zip archive held in memory through libzip. Package::open moves the bytes
// into an Archive and opens them read-only; has and read then find parts by name. read inflates in
// chunks and checks both caps before keeping each one, with inflated_ carrying the total across
// calls on the same package.
struct Package::Archive {
  std::string bytes;  // the archive reads from these; they live as long as it
  zip_t* zip = nullptr;
  ~Archive() {
    // Closes without writing anything back. It runs before `bytes` is destroyed, while libzip may
    // still use them.
    if (zip) zip_discard(zip);
  }
};

namespace {
std::string zipMessage(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}
}  // namespace

Package::Package(std::unique_ptr<Archive> archive, InflateLimits limits)
    : archive_(std::move(archive)), limits_(limits) {}

Package::~Package() = default;

std::unique_ptr<Package> Package::open(std::string bytes, std::string& error,
                                       InflateLimits limits) {
  auto archive = std::make_unique<Archive>();
  archive->bytes = std::move(bytes);
  zip_error_t zerror;
  zip_error_init(&zerror);
  // The 0 tells libzip not to free the buffer, which the Archive owns. The bytes are already in
  // their final place, so the pointer stays valid.
  zip_source_t* source =
      zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zerror);
  if (!source) {
    error = "cannot read the zip archive: " + zipMessage(&zerror);
    return nullptr;
  }
  archive->zip = zip_open_from_source(source, ZIP_RDONLY, &zerror);
  if (!archive->zip) {
    // On failure the source still belongs to the caller; after a successful open the archive owns
    // it.
    zip_source_free(source);
    error = "the zip archive is damaged: " + zipMessage(&zerror);
    return nullptr;
  }
  zip_error_fini(&zerror);
  return std::unique_ptr<Package>(new Package(std::move(archive), limits));
}

bool Package::has(std::string_view name) const {
  return zip_name_locate(archive_->zip, std::string(name).c_str(), 0) >= 0;
}

bool Package::read(std::string_view name, std::string& out, std::string& error) {
  const std::string part(name);
  out.clear();
  const zip_int64_t index = zip_name_locate(archive_->zip, part.c_str(), 0);
  if (index < 0) {
    error = "the package has no part " + part;
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    error = "cannot open the part " + part + ": " + zip_strerror(archive_->zip);
    return false;
  }
  std::vector<char> chunk(64 * 1024);
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
    if (got < 0) {
      error = "the part " + part + " is damaged: " + zip_file_strerror(file);
      ok = false;
      break;
    }
    if (got == 0) break;
    const auto n = static_cast<std::uint64_t>(got);
    // Checked before appending, so `out` never grows past the part limit even when the sizes
    // stated in the archive are false.
    if (out.size() + n > limits_.partBytes || inflated_ + n > limits_.totalBytes) {
      error =
          "the part " + part + " inflates to more than " +
          std::to_string(
              (out.size() + n > limits_.partBytes ? limits_.partBytes : limits_.totalBytes) >> 20) +
          " MiB (the limit against zip bombs); it is not read";
      ok = false;
      break;
    }
    out.append(chunk.data(), static_cast<std::size_t>(got));
    inflated_ += n;
  }
  zip_fclose(file);
  // A caller never sees half a part.
  if (!ok) out.clear();
  return ok;
}

bool looksLikeZip(std::string_view bytes) {
  // The second signature is that of an archive without entries, which starts directly with its end
  // record.
  return bytes.size() >= 4 && bytes.substr(0, 2) == "PK" &&
         ((bytes[2] == '\x03' && bytes[3] == '\x04') || (bytes[2] == '\x05' && bytes[3] == '\x06'));
}

}  // namespace qiv::tools::modern
