#pragma once

// The opening animation: four logo pieces fly in, the version text comes
// up, and the middle of the screen darkens. Escape cuts the fly-in short.
void showTitle();
