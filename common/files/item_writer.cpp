/*
 * Builds the whole text in memory; a flag puts a comma before every item but the first of its
 * line, and endLine clears it.
 */
#include "common/files/item_writer.h"

namespace zod::files {

void ItemWriter::separate() {
  if (lineHasItems_) out_ += ',';
  lineHasItems_ = true;
}

void ItemWriter::text(std::string_view s) {
  separate();
  out_ += '"';
  for (char c : s) {
    if (c == '"') c = '\'';
    // Ctrl-Z is replaced too, because ItemReader would end its input there.
    if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
    out_ += c;
  }
  out_ += '"';
}

void ItemWriter::integer(long long v) {
  separate();
  out_ += std::to_string(v);
}

void ItemWriter::endLine() {
  out_ += "\r\n";
  lineHasItems_ = false;
}

}  // namespace zod::files
