// The pointer as the game reads it: where it is, its buttons, and the side
// button under it.
#pragma once

// The button under the point (x, y): 1 "INFO", 2 "OPIS GRY", 3 "WYJSCIE",
// 0 none.
int buttonAt(int x, int y);

// Reads the mouse into the pointer fields of the game state.
void pollMouse();
