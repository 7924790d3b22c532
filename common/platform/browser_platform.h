#pragma once
// The page's backend (web/): the picture into the page's canvas, keys from the page's keyboard
// and its function-key buttons, the speaker as a square wave through Web Audio, and waits that
// hand control back to the browser (the page's script keeps the clock, the keys and the sound;
// see web/page.js). It opens through createWindowPlatform (window_platform.h).

namespace zod::platform {

// Tells the page that the session is over, with the status the programs left with; the page
// then shows the end (or why the scripted keys ran out) and offers to start again.
void announceSessionEnd(int status);

}  // namespace zod::platform
