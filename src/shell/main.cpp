#include "shell/mainLoop.h"

#include <allegro5/allegro.h>

int main(int, char**) { return runGame(); }
