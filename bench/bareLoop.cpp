// The yardstick for the game's idle cost: a bare Allegro program that opens
// a 1024 x 768 window and loops clear, flip and a 10 ms rest, as a desktop
// program that does nothing would. With ODSLONA_TRACE set it prints
// "first frame" after its first flip, as the game prints its own.
// With --picture it also draws one 1024 x 768 bitmap every frame: the least
// any program that shows a picture does, and, under a software renderer,
// the memory its texture drawing brings with it.
// With --scaled FRAMES it opens a frameless window as large as the screen,
// shows a 1024 x 768 bitmap scaled to fill it FRAMES times, prints the
// seconds a frame took and ends: the least a full screen costs at that size
// (tools/dev/large_desktop.sh).
#include <allegro5/allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int showScaled(int frames) {
    ALLEGRO_MONITOR_INFO monitor;
    if (!al_get_monitor_info(0, &monitor)) return 1;
    const int width = monitor.x2 - monitor.x1, height = monitor.y2 - monitor.y1;
    al_set_new_display_flags(ALLEGRO_FRAMELESS);
    ALLEGRO_DISPLAY* display = al_create_display(width, height);
    if (!display) return 1;
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    ALLEGRO_BITMAP* canvas = al_create_bitmap(1024, 768);
    if (!canvas) return 1;
    const float scale = std::min(width / 1024.0f, height / 768.0f);
    double started = 0;
    // The first frame maps the window and is not counted.
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame == 1) started = al_get_time();
        al_set_target_bitmap(canvas);
        al_clear_to_color(al_map_rgb(40, 90 + frame % 2, 140));
        al_set_target_backbuffer(display);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_scaled_bitmap(canvas, 0, 0, 1024, 768, (width - 1024 * scale) / 2, (height - 768 * scale) / 2,
                              1024 * scale, 768 * scale, 0);
        al_flip_display();
    }
    std::printf("%dx%d scaled %.2f: %.3f s a frame\n", width, height, scale, (al_get_time() - started) / frames);
    al_destroy_bitmap(canvas);
    al_destroy_display(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!al_init() || !al_install_keyboard()) return 1;
    if (argc > 2 && std::strcmp(argv[1], "--scaled") == 0) return showScaled(std::atoi(argv[2]));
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
