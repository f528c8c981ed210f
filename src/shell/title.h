#pragma once

#include <string>

// The opening animation: four logo pieces fly in, the version text comes
// up, and the middle of the screen darkens. Escape cuts the fly-in short.
// Media brought up to the title's first frame only are completed after
// that frame; false, with the problem in *problem, when that fails (the
// media are gone then).
bool showTitle(std::string* problem = nullptr);
