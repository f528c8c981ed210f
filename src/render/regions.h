// Drawing by the layout's names: a region of a sheet at a point or
// stretched over a rectangle, the background copied back over a rectangle,
// a text at its point.
#pragma once

#include "core/layout.h"
#include "core/media.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

inline void drawRegion(ALLEGRO_BITMAP* sheet, const SheetRegion& r, ScreenPoint at, int flags = 0) {
    al_draw_bitmap_region(sheet, r.x, r.y, r.w, r.h, at.x, at.y, flags);
}

inline void stretchRegion(ALLEGRO_BITMAP* sheet, const SheetRegion& r, const ScreenRect& to, int flags = 0) {
    al_draw_scaled_bitmap(sheet, r.x, r.y, r.w, r.h, to.x, to.y, to.w, to.h, flags);
}

inline void tintRegion(ALLEGRO_BITMAP* sheet, ALLEGRO_COLOR tint, const SheetRegion& r, const ScreenRect& to) {
    al_draw_tinted_scaled_bitmap(sheet, tint, r.x, r.y, r.w, r.h, to.x, to.y, to.w, to.h, 0);
}

// The background's own pixels back over `area`, wiping what was drawn there.
inline void wipeToBackground(const ScreenRect& area) {
    al_draw_bitmap_region(media.backgroundBitmap, area.x, area.y, area.w, area.h, area.x, area.y, 0);
}

inline void drawText(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, ScreenPoint at, int align, const char* text) {
    al_draw_text(font, colour, at.x, at.y, align, text);
}
