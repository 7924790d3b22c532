#pragma once

namespace zod::testing {

// Keeps the OpenGL driver's libraries in memory to the end of the process, so that the leak
// checker can name them (and pass over what they keep).
void keepGraphicsDriversLoaded();

}  // namespace zod::testing
