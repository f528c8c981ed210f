#include "render/render.h"

#include "core/gameState.h"
#include "core/media.h"

ALLEGRO_BITMAP* makePlaceholderPicture() {
    ALLEGRO_BITMAP* picture = al_create_bitmap(pictureWidth, pictureHeight);
    // Returns nullptr when the bitmap cannot be made; the caller owns it otherwise.
    if (!picture) return nullptr;
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(picture);
    // The background's board area serves as the backdrop, or dark blue without a background; a "?"
    // goes at half width, 180 px down, when the font is loaded.
    if (media.backgroundBitmap)
        al_draw_bitmap_region(media.backgroundBitmap, boardLeft, boardTop, pictureWidth, pictureHeight, 0, 0, 0);
    else
        al_clear_to_color(al_map_rgb(20, 30, 50));
    if (media.fontRegular40) {
        al_draw_text(media.fontRegular40, al_map_rgb(200, 200, 200), pictureWidth / 2.0f, 180, ALLEGRO_ALIGN_CENTRE,
                     "?");
    }
    // The caller's target is restored.
    al_set_target_bitmap(target);
    return picture;
}
