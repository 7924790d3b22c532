#include "results/screen_helpers.h"

#include <string>

namespace zod::results {
void reportFileProblem(console::Console& con, std::string_view message) {
  // The last cell of the last row is left alone: printing there would scroll the screen.
  const auto room = static_cast<std::size_t>(con.screen().columns - 1);
  con.keyLabelsOff();  // the row belongs to the function-key legend while it is on
  con.locate(console::kTextRows, 1);
  con.print(message.substr(0, room));
}

}  // namespace zod::results
