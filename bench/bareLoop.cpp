// The yardstick for the game's idle cost: a bare Allegro program that opens
// a 1024 x 768 window and loops clear, flip and a 10 ms rest, as a desktop
// program that does nothing would. With ODSLONA_TRACE set it prints
// "first frame" after its first flip, as the game prints its own.
// With --picture it also draws one 1024 x 768 bitmap every frame: the least
// any program that shows a picture does, and, under a software renderer,
// the memory its texture drawing brings with it.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (!al_init() || !al_install_keyboard()) return 1;
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    ALLEGRO_DISPLAY* display = al_create_display(1024, 768);
    if (!display) return 1;
    const bool trace = std::getenv("ODSLONA_TRACE") != nullptr;
    ALLEGRO_BITMAP* picture = nullptr;
    if (argc > 1 && std::strcmp(argv[1], "--picture") == 0) {
        picture = al_create_bitmap(1024, 768);
        if (!picture) return 1;
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(40, 90, 140));
        al_set_target_backbuffer(display);
    }
    ALLEGRO_KEYBOARD_STATE keys;
    for (long frame = 0;; ++frame) {
        al_get_keyboard_state(&keys);
        if (al_key_down(&keys, ALLEGRO_KEY_ESCAPE)) break;
        al_clear_to_color(al_map_rgb(0, 0, 0));
        if (picture) al_draw_bitmap(picture, 0, 0, 0);
        al_flip_display();
        if (frame == 0 && trace) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        al_rest(0.01);
    }
    if (picture) al_destroy_bitmap(picture);
    al_destroy_display(display);
    return 0;
}
