/*
 * Passes the media's sample for the given name to the platform, with a pan of 0.
 */
#include "render/sound.h"

#include "core/media.h"
#include "platform/platform.h"

void playSound(Sample sample, float gain, float speed, ALLEGRO_PLAYMODE mode) {
    platform::playSample(media.samples[sample], sample, gain, 0.0f, speed, mode);
}

void stopSounds() { platform::stopSamples(); }
