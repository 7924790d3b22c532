#pragma once
// Writing the game's text files item by item, as the original's BASIC wrote them: texts in double
// quotes, integers in decimal with a minus sign when negative, items on a line separated by
// commas, every line ended by CR LF. ItemReader reads the result back item for item.

#include <string>
#include <string_view>

namespace zod::files {

class ItemWriter {
 public:
  // A quoted text cannot hold a double quote or a line end; they become ' and a blank, so that the
  // file reads back as written.
  void text(std::string_view s);
  void integer(long long v);
  void endLine();

  const std::string& contents() const { return out_; }

 private:
  void separate();

  std::string out_;
  bool lineHasItems_ = false;
};

}  // namespace zod::files
