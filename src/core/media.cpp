#include "core/media.h"

Media media;

std::string samplePath(int index) { return "media/samp/s" + std::to_string(index) + ".ogg"; }
