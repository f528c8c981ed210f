// The real machine: Allegro's clock, display, keyboard, mouse and audio.
#include "platform/platform.h"

#include "platform/letterbox.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_native_dialog.h>

#include <allegro5/allegro_ttf.h>
#include <allegro5/allegro_x.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <ctime>
#include <vector>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <X11/Xlib.h>
#include <atomic>
#include <unistd.h>
#define ODSLONA_X11 1
#endif

namespace platform {
namespace {

#ifdef ODSLONA_X11
// Xlib's own handlers call exit() from each thread that meets a broken
// connection: the library's event thread and the game's both did, and the
// two exits freed the same things twice.
void (*displayLostWords)() = nullptr;
std::atomic<bool> displayLostOnce{false};

[[noreturn]] void endOnLostDisplay(const char* why) {
    if (displayLostOnce.exchange(true)) {
        for (;;) pause();  // the first thread ends the run
    }
    std::fprintf(stderr, "odslona: the display is lost (%s); the game ends\n", why);
    if (displayLostWords) displayLostWords();
    std::fflush(stderr);
    std::fflush(stdout);
    _exit(1);
}

int onXConnectionBroken(Display*) { endOnLostDisplay("the connection to the X server broke"); }

// An error reply ends the run as Xlib's own handler would, but once and in
// order; after a broken connection the replies read are garbage.
int onXError(Display*, XErrorEvent* event) {
    char why[80];
    std::snprintf(why, sizeof why, "X error %d on request %d", event->error_code, event->request_code);
    endOnLostDisplay(why);
}
#endif

struct AllegroSide {
    bool libraryUp = false;
    bool inputUp = false;
    bool audioTried = false;
    bool audioUp = false;
    bool muted = false;
    // The game's clock stands still from pausedAt (when >= 0); pausedFor
    // is the time it stood still before.
    double pausedAt = -1;
    double pausedFor = 0;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* displayEvents = nullptr;
    ALLEGRO_EVENT_QUEUE* keyQueue = nullptr;
    // Every key press since the last snapshot, so that none is lost.
    ALLEGRO_EVENT_QUEUE* pressQueue = nullptr;
    // Button presses since the last mouse snapshot, so that a click shorter
    // than a frame still counts once, as a key tap does.
    ALLEGRO_EVENT_QUEUE* clickQueue = nullptr;
    double lastMouseSnapshot = -1;
    KeyboardSnapshot keyboard;
    bool closeRequested = false;
    // Nothing flipped yet, or the window was uncovered: the screen must be
    // drawn again even if the game's state did not change.
    bool repaintNeeded = true;
    bool firstFlipDone = false;
    unsigned long flips = 0;
    // Where the 1024 x 768 screen lies on the real back buffer.
    Letterbox box;
    int realWidth = gameScreenWidth;
    // Full screen as asked: the display covers the whole screen.
    bool coversScreen = false;
    int realHeight = gameScreenHeight;
    ALLEGRO_BITMAP* canvas = nullptr;
    // The times of the frames shown since the display took its size or
    // scale (letterbox.h).
    int presentsTimed = 0;
    std::vector<double> presentSeconds;
    bool lastPresentGlaring = false;
};

AllegroSide side;

// Full screen: the game draws into a 1024 x 768 canvas, and each flip
// scales the canvas onto the real back buffer, centred between black bars.
// Scaling the finished frame, rather than every blit, keeps the seams
// between neighbouring sheet regions out of the picture.
void presentCanvas() {
    ALLEGRO_BITMAP* buffer = al_get_backbuffer(side.display);
    al_set_target_bitmap(buffer);
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    al_use_transform(&identity);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_scaled_bitmap(side.canvas, 0, 0, gameScreenWidth, gameScreenHeight,
                          static_cast<float>(side.box.offsetX), static_cast<float>(side.box.offsetY),
                          gameScreenWidth * side.box.scale, gameScreenHeight * side.box.scale, 0);
}

// The display's size changed (opened, resized by the player): the 1024 x 768
// screen is letterboxed into the new size, through a canvas whenever the
// sizes differ.
void fitToDisplay() {
    side.realWidth = al_get_display_width(side.display);
    side.realHeight = al_get_display_height(side.display);
    // A new size is judged afresh.
    side.presentsTimed = 0;
    side.presentSeconds.clear();
    side.lastPresentGlaring = false;
    side.box = fitGameScreen(side.realWidth, side.realHeight);
    side.repaintNeeded = true;
    if (!side.canvas && (side.realWidth != gameScreenWidth || side.realHeight != gameScreenHeight)) {
        const int keepFlags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
        side.canvas = al_create_bitmap(gameScreenWidth, gameScreenHeight);
        al_set_new_bitmap_flags(keepFlags);
    }
    if (!side.canvas) {
        // No canvas: the 1024 x 768 screen sits unscaled in the middle.
        side.box.scale = 1.0f;
        side.box.offsetX = (side.realWidth - gameScreenWidth) / 2;
        side.box.offsetY = (side.realHeight - gameScreenHeight) / 2;
    }
}

// A scaled frame was shown in `seconds`: after enough of them, a display
// too slow for its scale is drawn smaller (letterbox.h).
void judgePresent(double seconds) {
    ++side.presentsTimed;
    // Frames of a second or more, two in a row, are no passing hitch (a
    // screenshot of the whole desktop, a busy moment): they are judged at
    // once, as waiting for more of them would take long.
    const bool overASecond = seconds > presentGlaringSeconds && side.presentsTimed > 1;
    const bool glaring = overASecond && side.lastPresentGlaring;
    side.lastPresentGlaring = overASecond;
    if (!glaring && side.presentsTimed <= presentsNotJudged) return;
    std::vector<double>& times = side.presentSeconds;
    times.push_back(seconds);
    if (!glaring && static_cast<int>(times.size()) < presentsJudged) return;
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    const double median = glaring ? seconds : times[times.size() / 2];
    times.clear();
    const float fit = fitGameScreen(side.realWidth, side.realHeight).scale;
    const float before = side.box.scale;
    const float scale = affordableScale(before, median, fit);
    if (scale == before) return;
    side.box = fitGameScreen(side.realWidth, side.realHeight, scale);
    side.repaintNeeded = true;
    // A lowering is said; the way back up is what the player expects.
    if (scale < before)
        std::fprintf(stderr,
                     "odslona: a frame takes %.2f s to show at %dx%d; the game is drawn at %.2f times its size, "
                     "not %.2f, so that it answers its keys at once\n",
                     median, side.realWidth, side.realHeight, scale, before);
}

// Up to `count` 32-bit values of a window's property (CARDINAL, WINDOW);
// how many it had.
int property32(Display* x, Window window, const char* name, long* out, int count) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(x, name, True);
    if (property == None ||
        XGetWindowProperty(x, window, property, 0, count, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) != Success ||
        !data) {
        return 0;
    }
    int got = 0;
    if (format == 32) {
        // Xlib hands 32-bit values over as longs.
        const long* values = reinterpret_cast<const long*>(data);
        for (; got < count && got < static_cast<int>(items); ++got) out[got] = values[got];
    }
    XFree(data);
    return got;
}

// A window too large for the desktop is scaled down to the work area (the
// screen less the panels), its frame included, and moved to its corner:
// on a 1366 x 768 laptop the title bar would otherwise push the scores'
// row off the bottom. The window manager says where the work area is and
// how thick its frame is; without one the window has no frame and the
// monitor is the work area.
void fitWindowToDesktop() {
    ALLEGRO_MONITOR_INFO monitor{};
    if (!al_get_monitor_info(0, &monitor)) return;
    long area[4] = {monitor.x1, monitor.y1, monitor.x2 - monitor.x1, monitor.y2 - monitor.y1};
    long frame[4] = {0, 0, 0, 0};  // left, right, top, bottom
    Display* x = XOpenDisplay(nullptr);
    if (x) {
        const Window root = DefaultRootWindow(x);
        long manager = 0;
        property32(x, root, "_NET_SUPPORTING_WM_CHECK", &manager, 1);
        if (manager) {
            long areas[4];
            if (property32(x, root, "_NET_WORKAREA", areas, 4) == 4 && areas[2] > 0 && areas[3] > 0)
                std::copy(areas, areas + 4, area);
            // The manager frames the window as it maps it; its frame's size
            // follows at once, or a moment later.
            const Window window = static_cast<Window>(al_get_x_window_id(side.display));
            for (int tries = 0; tries < 50 && property32(x, window, "_NET_FRAME_EXTENTS", frame, 4) != 4; ++tries)
                al_rest(0.01);
        }
        XCloseDisplay(x);
    }
    const int frameWidth = static_cast<int>(frame[0] + frame[1]);
    const int frameHeight = static_cast<int>(frame[2] + frame[3]);
    const WindowSize size = fitWindow(static_cast<int>(area[2]), static_cast<int>(area[3]), frameWidth, frameHeight);
    if (size.width == gameScreenWidth && size.height == gameScreenHeight) return;
    al_resize_display(side.display, size.width, size.height);
    // The position is the inside's: the frame goes round it.
    al_set_window_position(side.display, static_cast<int>(area[0] + frame[0]), static_cast<int>(area[1] + frame[2]));
}

}  // namespace

bool startLibrary() {
    if (side.libraryUp) return true;
    if (!al_init()) return false;
#ifdef ODSLONA_X11
    XSetIOErrorHandler(onXConnectionBroken);
    XSetErrorHandler(onXError);
#endif
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    side.libraryUp = true;
    return true;
}

double now() { return (side.pausedAt >= 0 ? side.pausedAt : al_get_time()) - side.pausedFor; }

void pauseClock(bool paused) {
    if (paused && side.pausedAt < 0) {
        side.pausedAt = al_get_time();
    } else if (!paused && side.pausedAt >= 0) {
        side.pausedFor += al_get_time() - side.pausedAt;
        side.pausedAt = -1;
    }
}

bool clockPaused() { return side.pausedAt >= 0; }

unsigned randomSeed() { return static_cast<unsigned>(std::time(nullptr)); }

void rest(double seconds) {
    if (seconds > 0) al_rest(seconds);
}

bool openDisplay(int mode) {
    // A window the player may resize by dragging; full screen keeps the
    // desktop's size.
    if (mode == 1)
        al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    else if (mode == 0)
        al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    // A real monitor is not drawn faster than it shows, where the driver
    // lets us ask.
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
    al_set_new_window_title("Odsłona");
    side.display = al_create_display(gameScreenWidth, gameScreenHeight);
    if (!side.display) return false;
    side.coversScreen = false;
    ALLEGRO_MONITOR_INFO monitor{};
    if (mode == 1 && al_get_monitor_info(0, &monitor)) {
        const int width = monitor.x2 - monitor.x1;
        const int height = monitor.y2 - monitor.y1;
        side.coversScreen = al_get_display_width(side.display) == width && al_get_display_height(side.display) == height;
        if (!side.coversScreen) {
            // No window manager heard the hint for a whole-screen window,
            // and the library will not resize one: a frameless window of
            // the screen's size at its corner takes its place.
            al_destroy_display(side.display);
            al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_FRAMELESS | ALLEGRO_GENERATE_EXPOSE_EVENTS);
            al_set_new_window_position(monitor.x1, monitor.y1);
            side.display = al_create_display(width, height);
            al_set_new_window_position(INT_MAX, INT_MAX);
            if (!side.display) return false;
            side.coversScreen =
                al_get_display_width(side.display) == width && al_get_display_height(side.display) == height;
        }
    }
    if (mode != 1) {
        al_set_window_constraints(side.display, gameScreenWidth / 4, gameScreenHeight / 4, 0, 0);
        al_apply_window_constraints(side.display, true);
        fitWindowToDesktop();
    }
    if (!side.displayEvents) side.displayEvents = al_create_event_queue();
    al_register_event_source(side.displayEvents, al_get_display_event_source(side.display));
    fitToDisplay();
    targetScreen();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    return true;
}

void closeDisplay() {
    if (!side.display) return;
    if (side.canvas) al_destroy_bitmap(side.canvas);
    side.canvas = nullptr;
    if (side.displayEvents) {
        al_destroy_event_queue(side.displayEvents);
        side.displayEvents = nullptr;
    }
    al_destroy_display(side.display);
    side.display = nullptr;
}

ALLEGRO_DISPLAY* display() { return side.display; }

bool fullScreen() {
    // A display that could not be made to cover the screen is not called
    // full screen.
    return side.display && side.coversScreen;
}

ALLEGRO_BITMAP* backBuffer() {
    if (side.canvas) return side.canvas;
    return side.display ? al_get_backbuffer(side.display) : nullptr;
}

void targetScreen() {
    ALLEGRO_BITMAP* screen = backBuffer();
    if (!screen) return;
    al_set_target_bitmap(screen);
    if (!side.canvas) {
        // Without a canvas the screen may still sit off the origin.
        ALLEGRO_TRANSFORM t;
        al_identity_transform(&t);
        al_translate_transform(&t, static_cast<float>(side.box.offsetX),
                               static_cast<float>(side.box.offsetY));
        al_use_transform(&t);
    }
}

void flip() {
    if (!side.display) return;
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    const double showing = al_get_time();
    if (side.canvas) presentCanvas();
    al_flip_display();
    if (side.canvas) judgePresent(al_get_time() - showing);
    side.repaintNeeded = false;
    ++side.flips;
    // Start-up is measured to the first frame shown (tools/dev/first_frame.py).
    if (!side.firstFlipDone) {
        side.firstFlipDone = true;
        if (std::getenv("ODSLONA_TRACE")) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
    }
    if (side.canvas) {
        if (target == side.canvas || target == al_get_backbuffer(side.display))
            targetScreen();
        else if (target)
            al_set_target_bitmap(target);
    }
}

bool startInput() {
    if (!side.inputUp) {
        side.inputUp = al_install_keyboard() && al_install_mouse();
        if (side.inputUp && !side.pressQueue) {
            side.pressQueue = al_create_event_queue();
            if (side.pressQueue)
                al_register_event_source(side.pressQueue, al_get_keyboard_event_source());
        }
        if (side.inputUp && !side.clickQueue) {
            side.clickQueue = al_create_event_queue();
            if (side.clickQueue) al_register_event_source(side.clickQueue, al_get_mouse_event_source());
        }
    }
    return side.inputUp;
}

void takeKeyboardSnapshot() {
    KeyboardSnapshot& snapshot = side.keyboard;
    snapshot.down.reset();
    if (al_is_keyboard_installed()) {
        ALLEGRO_KEYBOARD_STATE state;
        al_get_keyboard_state(&state);
        for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
            if (al_key_down(&state, key)) snapshot.down.set(static_cast<size_t>(key));
        }
    }
    ALLEGRO_EVENT event;
    while (side.pressQueue && al_get_next_event(side.pressQueue, &event)) {
        const int key = event.keyboard.keycode;
        if (event.type == ALLEGRO_EVENT_KEY_DOWN && key > 0 && key < ALLEGRO_KEY_MAX)
            snapshot.down.set(static_cast<size_t>(key));
    }
    while (side.displayEvents && al_get_next_event(side.displayEvents, &event)) {
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) side.closeRequested = true;
        if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE && side.display) {
            // Dragged to a new size: the same letterbox as the full screen.
            ALLEGRO_BITMAP* target = al_get_target_bitmap();
            const bool drawingOnScreen =
                !target || target == side.canvas || target == al_get_backbuffer(side.display);
            al_acknowledge_resize(side.display);
            fitToDisplay();
            if (drawingOnScreen) targetScreen();
        }
        if (event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE || event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN ||
            event.type == ALLEGRO_EVENT_DISPLAY_RESIZE)
            side.repaintNeeded = true;
    }
    if (side.closeRequested) snapshot.down.set(ALLEGRO_KEY_ESCAPE);
}

const KeyboardSnapshot& keyboard() { return side.keyboard; }

bool screenShowsLastFrame() { return side.display && !side.repaintNeeded; }

unsigned long flipsDone() { return side.flips; }

void mouseSnapshot(ALLEGRO_MOUSE_STATE* state) {
    if (!al_is_mouse_installed()) {
        *state = ALLEGRO_MOUSE_STATE{};
        return;
    }
    al_get_mouse_state(state);
    // Only presses since a recent snapshot count: one made while nothing
    // looked at the mouse (the title, a help screen's end) is old news.
    const double now = al_get_time();
    const bool recent = side.lastMouseSnapshot >= 0 && now - side.lastMouseSnapshot < 1.0;
    side.lastMouseSnapshot = now;
    ALLEGRO_EVENT event;
    while (side.clickQueue && al_get_next_event(side.clickQueue, &event)) {
        if (recent && event.type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN && event.mouse.button >= 1 &&
            event.mouse.button <= 16)
            state->buttons |= 1 << (event.mouse.button - 1);
    }
    state->x = toGameX(side.box, state->x);
    state->y = toGameY(side.box, state->y);
}

void setMousePosition(int x, int y) {
    if (side.display && al_is_mouse_installed())
        al_set_mouse_xy(side.display, toRealX(side.box, x), toRealY(side.box, y));
}

void openKeyQueue() {
    closeKeyQueue();
    side.keyQueue = al_create_event_queue();
    if (side.keyQueue && al_is_keyboard_installed())
        al_register_event_source(side.keyQueue, al_get_keyboard_event_source());
}

bool nextKeyEvent(ALLEGRO_EVENT* event) {
    return side.keyQueue && al_get_next_event(side.keyQueue, event);
}

void closeKeyQueue() {
    if (side.keyQueue) al_destroy_event_queue(side.keyQueue);
    side.keyQueue = nullptr;
}

namespace {

#ifdef __linux__
// ALSA's error handler is variadic; one that ignores everything it gets.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// The sound libraries' own messages about a missing device (several lines
// of them on a machine without a sound card) are silenced where the
// libraries let us: OpenAL Soft by its log level, unless the player set
// one, and ALSA by an error handler of ours, when ALSA is there at all.
void quietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef __linux__
    // Looked up at run time, so that the game does not need ALSA to build
    // or run; the library stays open, where the sound libraries find the
    // handler in place.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsaError);
    }
#endif
}

// The sound add-ons and the codec libraries behind them (a dozen, with the
// sound servers' clients) are opened at run time, when the sound starts
// after the title's first frame, so that they cost the start neither time
// nor memory before that frame.
struct SoundAddons {
    bool (*installAudio)() = nullptr;
    bool (*reserveSamples)(int) = nullptr;
    bool (*initCodecs)() = nullptr;
    ALLEGRO_SAMPLE* (*loadSample)(const char*) = nullptr;
    bool (*playSample)(ALLEGRO_SAMPLE*, float, float, float, ALLEGRO_PLAYMODE, ALLEGRO_SAMPLE_ID*) = nullptr;
    void (*stopSamples)() = nullptr;
    void (*destroySample)(ALLEGRO_SAMPLE*) = nullptr;
    ALLEGRO_MIXER* (*defaultMixer)() = nullptr;
    bool (*setMixerGain)(ALLEGRO_MIXER*, float) = nullptr;
};
SoundAddons sound;

// Allegro's add-ons carry its major and minor version in their names.
std::string addonName(const char* addon) {
    return std::string("liballegro_") + addon + ".so." + std::to_string(ALLEGRO_VERSION) + "." +
           std::to_string(ALLEGRO_SUB_VERSION);
}

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool openSoundAddons(std::string* problem) {
    // Both stay loaded for the rest of the run: they register their own
    // shutdown with the library.
    const std::string audioName = addonName("audio");
    const std::string codecName = addonName("acodec");
    void* audio = dlopen(audioName.c_str(), RTLD_NOW | RTLD_GLOBAL);
    void* codecs = audio ? dlopen(codecName.c_str(), RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (!audio || !codecs) {
        *problem = (audio ? codecName : audioName) + " cannot be loaded";
        return false;
    }
    SoundAddons found;
    const bool whole = find(audio, "al_install_audio", found.installAudio) &&
                       find(audio, "al_reserve_samples", found.reserveSamples) &&
                       find(codecs, "al_init_acodec_addon", found.initCodecs) &&
                       find(audio, "al_load_sample", found.loadSample) &&
                       find(audio, "al_play_sample", found.playSample) &&
                       find(audio, "al_stop_samples", found.stopSamples) &&
                       find(audio, "al_destroy_sample", found.destroySample) &&
                       find(audio, "al_get_default_mixer", found.defaultMixer) &&
                       find(audio, "al_set_mixer_gain", found.setMixerGain);
    if (!whole) {
        *problem = audioName + " lacks a function the game calls";
        return false;
    }
    sound = found;
    return true;
}

// The default mixer carries every sample, so its gain mutes them all.
void applyMute() {
    if (!side.audioUp) return;
    if (ALLEGRO_MIXER* mixer = sound.defaultMixer()) sound.setMixerGain(mixer, side.muted ? 0.0f : 1.0f);
}

}  // namespace

void muteSound(bool muted) {
    side.muted = muted;
    applyMute();
}

bool soundMuted() { return side.muted; }

bool startAudio(int reservedSamples) {
    if (!side.audioTried) {
        side.audioTried = true;
        quietSoundLibraries();
        std::string problem;
        side.audioUp = openSoundAddons(&problem);
        // Reserving after a failed install aborts inside Allegro, so the
        // reservation is made only when the install worked.
        if (side.audioUp) side.audioUp = sound.installAudio();
        if (side.audioUp) sound.initCodecs();
        if (side.audioUp) side.audioUp = sound.reserveSamples(reservedSamples);
        applyMute();
        if (!problem.empty())
            std::fprintf(stderr, "odslona: %s: the game runs silently\n", problem.c_str());
        else if (!side.audioUp)
            std::fprintf(stderr, "odslona: no sound device: the game runs silently\n");
    }
    return side.audioUp;
}

ALLEGRO_SAMPLE* loadSample(const std::string& path) {
    if (!side.audioUp) return nullptr;
    return sound.loadSample(path.c_str());
}

void playSample(ALLEGRO_SAMPLE* sample, int, float gain, float pan, float speed,
                ALLEGRO_PLAYMODE mode) {
    if (sample && side.audioUp) sound.playSample(sample, gain, pan, speed, mode, nullptr);
}

void stopSamples() {
    if (side.audioUp) sound.stopSamples();
}

void destroySample(ALLEGRO_SAMPLE* sample) {
    if (sample && sound.destroySample) sound.destroySample(sample);
}

void onDisplayLost(void (*lastWords)()) {
#ifdef ODSLONA_X11
    displayLostWords = lastWords;
#else
    (void)lastWords;
#endif
}

void reportFatal(const std::string& message) {
    std::fprintf(stderr, "odslona: %s\n", message.c_str());
    if (std::getenv("ODSLONA_NO_DIALOG")) return;
#ifndef _WIN32
    // Without an X server the dialog cannot be shown; the message on
    // standard error is all there is then.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
#endif
    if (!al_is_system_installed() && !al_init()) return;
#ifdef _WIN32
    if (!al_init_native_dialog_addon()) return;
    al_show_native_message_box(side.display, "Odsłona", "Gra nie może wystartować", message.c_str(),
                               nullptr, ALLEGRO_MESSAGEBOX_ERROR);
#else
    // The dialog add-on brings a whole widget toolkit with it: it is loaded
    // only when a message box is to be shown, so that it costs the start of
    // every run neither time nor memory.
    void* dialogs = dlopen("liballegro_dialog.so.5.2", RTLD_NOW | RTLD_LOCAL);
    if (!dialogs) return;
    using InitAddon = bool (*)();
    using ShowBox = int (*)(ALLEGRO_DISPLAY*, const char*, const char*, const char*, const char*, int);
    auto initAddon = reinterpret_cast<InitAddon>(dlsym(dialogs, "al_init_native_dialog_addon"));
    auto showBox = reinterpret_cast<ShowBox>(dlsym(dialogs, "al_show_native_message_box"));
    if (initAddon && showBox && initAddon())
        showBox(side.display, "Odsłona", "Gra nie może wystartować", message.c_str(), nullptr,
                ALLEGRO_MESSAGEBOX_ERROR);
    // Left loaded: the add-on registers its own shutdown with the library.
#endif
}

}  // namespace platform
