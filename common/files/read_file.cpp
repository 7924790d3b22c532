/*
 * Reads a file in blocks into a local string and hands it to the caller only once it is complete,
 * so a failure leaves contents as it was.
 */
#include "common/files/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zod::files {

bool readWholeFile(const std::filesystem::path& path, std::string& contents, std::string& error,
                   std::size_t maxBytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = path.string() + ": cannot open: " + std::strerror(errno);
    return false;
  }
  std::string data;
  char buffer[8192];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    // Tested before appending, so data never grows past the limit; a file of exactly maxBytes is
    // accepted.
    if (data.size() + n > maxBytes) {
      error = path.string() + ": too large (more than " + std::to_string(maxBytes) + " bytes)";
      return false;
    }
    data.append(buffer, n);
    // A short count means either the end or a read error; ferror below tells them apart.
    if (n < sizeof buffer) break;
  }
  if (std::ferror(file.get())) {
    error = path.string() + ": cannot read: " + std::strerror(errno);
    return false;
  }
  contents = std::move(data);
  return true;
}

}  // namespace zod::files
