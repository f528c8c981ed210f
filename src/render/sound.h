// Playing the game's samples through the platform.
#pragma once

#include "core/names.h"

#include <allegro5/allegro_audio.h>

// Plays a sample (silently nothing when it is missing).
void playSound(Sample sample, float gain, float speed = 1.0f,
               ALLEGRO_PLAYMODE mode = ALLEGRO_PLAYMODE_ONCE);
// Stops every sample that plays, the looped music among them.
void stopSounds();
