#pragma once

#include <string>

namespace rollick {

// `rollick --demo level --headless --screenshot FILE --frames N`: the real ball on a small grass test
// level, rolling right and jumping on its own, with the on-screen controls and the hearts, drawn
// off-screen; writes the last frame to FILE.
int RunLevelDemo(const std::string& screenshot, long frames);

}  // namespace rollick
