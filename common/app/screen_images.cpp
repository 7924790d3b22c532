#include "common/app/screen_images.h"

#include "common/files/data_files.h"
#include "common/files/screen_image_file.h"

namespace zod::app {

bool showScreenImage(console::Console& con, const std::filesystem::path& gameDir,
                     const std::string& name) {
  const files::ScreenImageRead image = files::readScreenImage(files::findDataFile(gameDir, name));
  con.loadScreenImage(image.bytes);
  if (image.error.empty()) return true;
  // The last column of the last row is left alone: printing there would scroll the screen.
  const int room = con.screen().columns - 1;
  con.locate(console::kTextRows, 1);
  con.print(image.error.substr(0, static_cast<std::size_t>(room)));
  return false;
}

}  // namespace zod::app
