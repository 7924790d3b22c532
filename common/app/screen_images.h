#pragma once
// Showing a shipped screen image, with the player told when it cannot be shown whole.

#include <filesystem>
#include <string>

#include "common/console/console.h"

namespace zod::app {

// What becomes of the message about a damaged image.
enum class ImageMessage {
  Stays,      // stays on the bottom rows while the program goes on (they are not written to)
  UntilAKey,  // is read with a key to go on, then leaves the image to the screen's own output
};

// Loads the image into the text screen from offset 0. A missing or damaged file leaves the screen
// blank (or as much as the file held) with a message naming the file on the bottom rows. With
// UntilAKey the program waits for a key and then clears the message away, so that its own output
// on those rows neither hides nor mixes with it. Returns false when the message was shown.
bool showScreenImage(console::Console& con, const std::filesystem::path& gameDir,
                     const std::string& name, ImageMessage message = ImageMessage::Stays);

}  // namespace zod::app
