/*
 * Turns the wait between successive tones into a delay for the caller.
 */
#include "common/console/silent_pause.h"

#include "common/console/music.h"

namespace zod::console {

void silentPause(Console& con, double ticks) {
  con.tone(kSilentFrequency, ticks);
  con.tone(kSilentFrequency, 1);
}

}  // namespace zod::console
