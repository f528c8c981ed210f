#pragma once

// The whole program: start-up checks, media, title, data, then one pass of
// the frame loop per frame until the player leaves. Returns the exit status.
int runGame();
