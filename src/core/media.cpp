/*
 * Defines the shared Media record; sampleFile(3) gives "samp/s3.ogg".
 */
#include "core/media.h"

Media media;

std::string sampleFile(int index) { return "samp/s" + std::to_string(index) + ".ogg"; }
