// Placeholder: the music parser is being built.
#include "common/console/music.h"

namespace zod::console {

int parseMusic(std::string_view, MusicState&, std::vector<Tone>&) { return 0; }

}  // namespace zod::console
