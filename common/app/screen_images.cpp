/*
 * Puts a data file's image on the text screen and, when the read reports an error, lays the
 * message over it and returns false.
 */
#include "common/app/screen_images.h"

#include "common/app/file_message.h"
#include "common/files/data_files.h"
#include "common/files/screen_image_file.h"

namespace zod::app {

bool showScreenImage(console::Console& con, const std::filesystem::path& gameDir,
                     const std::string& name, ImageMessage message) {
  const files::ScreenImageRead image = files::readScreenImage(files::findDataFile(gameDir, name));
  // Loaded before the error is looked at, so a partly read file still shows.
  con.loadScreenImage(image.bytes);
  if (image.error.empty()) return true;
  showFileMessage(con, image.error);
  if (message == ImageMessage::UntilAKey) {
    con.waitKey();
    // The screen as the file left it, without the message.
    con.clear();
    con.loadScreenImage(image.bytes);
  }
  return false;
}

}  // namespace zod::app
