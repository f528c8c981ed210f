// The scripted machine for tests: virtual time, scripted input, a memory
// bitmap as the screen and a record of the sounds.
#include "platform/platform.h"
#include "platform/scripted.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cstdio>

namespace {

struct KeyPress {
    int keycode;
    double from;
    double until;
};

struct KeyEvent {
    double at;
    ALLEGRO_EVENT_TYPE type;
    int keycode;
    int unichar;
};

struct MouseStep {
    double at;
    int x;
    int y;
    int buttons;
};

struct Script {
    double clock = 0;
    // The game's clock stands still from pausedAt (when >= 0); pausedFor
    // is the time it stood still before.
    double pausedAt = -1;
    double pausedFor = 0;
    bool muted = false;
    long frames = 0;
    std::vector<KeyPress> presses;
    platform::KeyboardSnapshot keyboard;
    double lastSnapshotAt = -1;
    std::vector<KeyEvent> events;  // kept in time order
    std::vector<MouseStep> mouse;  // kept in time order
    double closeAt = -1;
    double timeLimit = 0;
    bool timedOut = false;
    bool decodeSamples = false;
    bool showsLastFrame = false;
    // A flip costs a little time, like a real display's; without it a loop
    // that never rests would stand still on the virtual clock.
    double flipSeconds = 0.0001;
    bool audioTried = false;
    bool keyQueueOpen = false;
    int keyQueuesOpened = 0;
    int keyQueuesClosed = 0;
    std::function<void(double)> keyQueueHook;
    double keyQueueOpenedAt = 0;
    size_t keyQueueNext = 0;
    ALLEGRO_BITMAP* screen = nullptr;
    // A 1 x 1 stand-in for the screen while the test does not look: every
    // drawing is clipped away, so fast-forwarding costs next to nothing.
    ALLEGRO_BITMAP* blind = nullptr;
    double blindUntil = 0;
    // The screen may have been drawn on since the last flip cleared it.
    // Blind frames never touch it, so their flips need not clear it again.
    bool screenTouched = true;
    // The last flip came at the end of a blind frame.
    bool lastFlipBlind = false;
    bool displayOpen = false;
    bool refuseFullScreen = false;
    bool refuseLaterDisplays = false;
    unsigned seed = 1;
    int displayMode = -1;
    int displaysOpened = 0;
    int warpX = -1;
    int warpY = -1;
    std::vector<scripted::PlayedSound> sounds;
    int stops = 0;
    std::vector<std::string> fatal;
    std::function<void(ALLEGRO_BITMAP*, long, double)> flipHook;
    std::function<void(double)> restHook;
};

Script script;

void addEvent(const KeyEvent& e) {
    auto pos = std::upper_bound(script.events.begin(), script.events.end(), e.at,
                                [](double at, const KeyEvent& k) { return at < k.at; });
    // An event slipped in before the queue's place would push one already
    // delivered back in.
    const size_t index = static_cast<size_t>(pos - script.events.begin());
    if (index < script.keyQueueNext) ++script.keyQueueNext;
    script.events.insert(pos, e);
}

constexpr double autoRepeatDelay = 0.5;
constexpr double autoRepeatGap = 1.0 / 30;

// A fixed spare keycode for typed characters, as a remapped key would give.
constexpr int spareKey = ALLEGRO_KEY_UNKNOWN + 1;

void advance(double seconds) {
    script.clock += seconds;
    if (script.timeLimit > 0 && script.clock > script.timeLimit) script.timedOut = true;
}

// The character a real keyboard gives for a key without modifiers.
int characterOfKey(int keycode) {
    if (keycode >= ALLEGRO_KEY_A && keycode <= ALLEGRO_KEY_Z) return 'a' + (keycode - ALLEGRO_KEY_A);
    switch (keycode) {
    case ALLEGRO_KEY_SPACE: return ' ';
    case ALLEGRO_KEY_ENTER: return 13;
    case ALLEGRO_KEY_BACKSPACE: return 8;
    case ALLEGRO_KEY_DELETE: return 127;
    case ALLEGRO_KEY_ESCAPE: return 27;
    case ALLEGRO_KEY_TAB: return 9;
    default: return 0;
    }
}

}  // namespace

namespace scripted {

void reset() {
    ALLEGRO_BITMAP* keepScreen = script.screen;
    ALLEGRO_BITMAP* keepBlind = script.blind;
    const bool keepOpen = script.displayOpen;
    script = Script{};
    script.screen = keepScreen;
    script.blind = keepBlind;
    // A display opened before stays open: only the script starts afresh.
    script.displayOpen = keepOpen;
}

void drawBlindUntil(double at) { script.blindUntil = at; }

void flipCost(double seconds) { script.flipSeconds = seconds; }

double clock() { return script.clock; }
long frameCount() { return script.frames; }

void pressKey(int keycode, double at, double duration, int unichar) {
    if (unichar == 0) unichar = characterOfKey(keycode);
    script.presses.push_back({keycode, at, at + duration});
    addEvent({at, ALLEGRO_EVENT_KEY_DOWN, keycode, 0});
    if (unichar != 0) {
        addEvent({at, ALLEGRO_EVENT_KEY_CHAR, keycode, unichar});
        // A held key repeats its character as a real keyboard does: after
        // half a second, then thirty times a second.
        for (double t = at + autoRepeatDelay; t < at + duration; t += autoRepeatGap)
            addEvent({t, ALLEGRO_EVENT_KEY_CHAR, keycode, unichar});
    }
    addEvent({at + duration, ALLEGRO_EVENT_KEY_UP, keycode, 0});
}

void typeChar(int unichar, double at, double duration) {
    int keycode = spareKey;
    if (unichar >= 'a' && unichar <= 'z') keycode = ALLEGRO_KEY_A + (unichar - 'a');
    if (unichar >= 'A' && unichar <= 'Z') keycode = ALLEGRO_KEY_A + (unichar - 'A');
    if (unichar == ' ') keycode = ALLEGRO_KEY_SPACE;
    if (unichar == '\r') keycode = ALLEGRO_KEY_ENTER;
    if (unichar == 8) keycode = ALLEGRO_KEY_BACKSPACE;
    if (unichar == 127) keycode = ALLEGRO_KEY_DELETE;
    if (unichar == 27) keycode = ALLEGRO_KEY_ESCAPE;
    pressKey(keycode, at, duration, unichar);
}

double typeText(const std::string& utf8, double at, double gap) {
    ALLEGRO_USTR_INFO info;
    const ALLEGRO_USTR* text = al_ref_cstr(&info, utf8.c_str());
    int pos = 0;
    int32_t c;
    while ((c = al_ustr_get_next(text, &pos)) >= 0) {
        typeChar(c, at);
        at += gap;
    }
    return at;
}

void mouseAt(int x, int y, int buttons, double at) {
    MouseStep step{at, x, y, buttons};
    auto pos = std::upper_bound(script.mouse.begin(), script.mouse.end(), at,
                                [](double t, const MouseStep& m) { return t < m.at; });
    script.mouse.insert(pos, step);
}

void requestClose(double at) { script.closeAt = at; }

int keyQueuesOpened() { return script.keyQueuesOpened; }
int keyQueuesClosed() { return script.keyQueuesClosed; }
void onKeyQueueOpen(std::function<void(double)> hook) { script.keyQueueHook = std::move(hook); }

void onRest(std::function<void(double)> hook) { script.restHook = std::move(hook); }

void onFlip(std::function<void(ALLEGRO_BITMAP*, long, double)> hook) {
    script.flipHook = std::move(hook);
}

void limitTime(double seconds) { script.timeLimit = seconds; }
bool timedOut() { return script.timedOut; }
void decodeSamples(bool on) { script.decodeSamples = on; }
void showLastFrame(bool on) { script.showsLastFrame = on; }
int displayMode() { return script.displayMode; }
int displaysOpened() { return script.displaysOpened; }
ALLEGRO_BITMAP* screen() { return script.screen; }
int warpedMouseX() { return script.warpX; }
int warpedMouseY() { return script.warpY; }
const std::vector<PlayedSound>& sounds() { return script.sounds; }
int stopCount() { return script.stops; }
const std::vector<std::string>& fatalMessages() { return script.fatal; }

void seedRandom(unsigned seed) { script.seed = seed; }
void refuseFullScreen(bool on) { script.refuseFullScreen = on; }
void refuseDisplaysAfterTheFirst(bool on) { script.refuseLaterDisplays = on; }

}  // namespace scripted

namespace platform {

bool startLibrary() {
    if (!al_is_system_installed()) {
        if (!al_init()) return false;
    }
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    return true;
}

double now() { return (script.pausedAt >= 0 ? script.pausedAt : script.clock) - script.pausedFor; }

void pauseClock(bool paused) {
    if (paused && script.pausedAt < 0) {
        script.pausedAt = script.clock;
    } else if (!paused && script.pausedAt >= 0) {
        script.pausedFor += script.clock - script.pausedAt;
        script.pausedAt = -1;
    }
}

bool clockPaused() { return script.pausedAt >= 0; }

unsigned randomSeed() { return script.seed; }

void rest(double seconds) {
    if (script.restHook) script.restHook(script.clock);
    if (seconds > 0) advance(seconds);
}

bool openDisplay(int mode) {
    if (mode == 1 && script.refuseFullScreen) return false;
    if (script.refuseLaterDisplays && script.displaysOpened > 0) return false;
    if (!script.screen) {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        script.screen = al_create_bitmap(1024, 768);
        script.blind = al_create_bitmap(1, 1);
        al_set_new_bitmap_flags(flags);
    }
    script.displayOpen = true;
    script.displayMode = mode;
    ++script.displaysOpened;
    targetScreen();
    return script.screen != nullptr;
}

bool fullScreen() { return script.displayOpen && script.displayMode == 1; }

void closeDisplay() {
    script.displayOpen = false;
    // The screen bitmap stays for the test to inspect; nothing may draw
    // meanwhile, as with a destroyed display.
}

ALLEGRO_DISPLAY* display() { return nullptr; }
ALLEGRO_BITMAP* backBuffer() {
    return script.clock < script.blindUntil ? script.blind : script.screen;
}

void targetScreen() {
    ALLEGRO_BITMAP* target = backBuffer();
    if (!target) return;
    al_set_target_bitmap(target);
    if (target == script.screen) script.screenTouched = true;
}

void flip() {
    ++script.frames;
    script.lastFlipBlind = backBuffer() == script.blind;
    if (script.flipHook) script.flipHook(script.screen, script.frames, script.clock);
    // A real display need not keep the back buffer across a flip: the
    // screen comes back filled with a loud colour, so that anything drawn
    // over the last frame instead of a whole new one shows up in a test.
    if (al_get_target_bitmap() == script.screen) script.screenTouched = true;
    if (script.screen && script.screenTouched) {
        ALLEGRO_BITMAP* keep = al_get_target_bitmap();
        al_set_target_bitmap(script.screen);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        al_set_target_bitmap(keep);
        script.screenTouched = false;
    }
    advance(script.flipSeconds);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (target == script.screen || target == script.blind) targetScreen();
}

bool startInput() { return true; }

void takeKeyboardSnapshot() {
    KeyboardSnapshot& snapshot = script.keyboard;
    snapshot.down.reset();
    const double now = script.clock;
    for (const KeyPress& p : script.presses) {
        const bool held = now >= p.from && now < p.until;
        // A press since the last snapshot counts even when already released.
        const bool tapped = p.from > script.lastSnapshotAt && p.from <= now;
        if (held || tapped) snapshot.down.set(static_cast<size_t>(p.keycode));
    }
    script.lastSnapshotAt = now;
    // A press over and seen can count in no later snapshot; dropping it
    // keeps a long game's snapshots as quick as its first.
    script.presses.erase(std::remove_if(script.presses.begin(), script.presses.end(),
                                        [now](const KeyPress& p) { return p.until <= now && p.from <= now; }),
                         script.presses.end());
    if ((script.closeAt >= 0 && now >= script.closeAt) || script.timedOut)
        snapshot.down.set(ALLEGRO_KEY_ESCAPE);
}

const KeyboardSnapshot& keyboard() { return script.keyboard; }

unsigned long flipsDone() { return static_cast<unsigned long>(script.frames); }

bool screenShowsLastFrame() {
    if (!script.displayOpen || script.frames == 0) return false;
    // Nobody looks at a blind frame, so one that would look the same as the
    // last blind one need not be drawn; the first frame after the blind
    // stretch finds the screen uncovered and is drawn in full.
    const bool stillBlind = script.lastFlipBlind && backBuffer() == script.blind;
    return script.showsLastFrame || stillBlind;
}

void mouseSnapshot(ALLEGRO_MOUSE_STATE* state) {
    *state = ALLEGRO_MOUSE_STATE{};
    for (const MouseStep& m : script.mouse) {
        if (m.at > script.clock) break;
        state->x = m.x;
        state->y = m.y;
        state->buttons = m.buttons;
    }
}

void setMousePosition(int x, int y) {
    script.warpX = x;
    script.warpY = y;
    ALLEGRO_MOUSE_STATE now;
    mouseSnapshot(&now);
    scripted::mouseAt(x, y, now.buttons, script.clock);
}

void openKeyQueue() {
    ++script.keyQueuesOpened;
    script.keyQueueOpen = true;
    script.keyQueueOpenedAt = script.clock;
    script.keyQueueNext = 0;
    // Events from before the queue existed are never seen.
    while (script.keyQueueNext < script.events.size() &&
           script.events[script.keyQueueNext].at <= script.clock)
        ++script.keyQueueNext;
    // A copy runs, so that the hook may replace itself.
    if (auto hook = script.keyQueueHook) hook(script.clock);
}

bool nextKeyEvent(ALLEGRO_EVENT* event) {
    if (!script.keyQueueOpen) return false;
    // A key scripted afterwards for a moment before the queue existed.
    while (script.keyQueueNext < script.events.size() &&
           script.events[script.keyQueueNext].at <= script.keyQueueOpenedAt)
        ++script.keyQueueNext;
    if (script.keyQueueNext >= script.events.size()) return false;
    const KeyEvent& e = script.events[script.keyQueueNext];
    if (e.at > script.clock) return false;
    ++script.keyQueueNext;
    *event = ALLEGRO_EVENT{};
    event->type = e.type;
    event->keyboard.type = e.type;
    event->keyboard.timestamp = e.at;
    event->keyboard.keycode = e.keycode;
    event->keyboard.unichar = e.unichar;
    return true;
}

void closeKeyQueue() {
    if (script.keyQueueOpen) ++script.keyQueuesClosed;
    script.keyQueueOpen = false;
}

bool startAudio(int) {
    if (script.decodeSamples && !script.audioTried) {
        script.audioTried = true;
        // Loading needs an install attempt first; a failed install is fine.
        al_install_audio();
        al_init_acodec_addon();
    }
    return false;
}

ALLEGRO_SAMPLE* loadSample(const std::string& path) {
    if (!script.decodeSamples) return nullptr;
    startAudio(0);
    return al_load_sample(path.c_str());
}

void playSample(ALLEGRO_SAMPLE*, int index, float gain, float pan, float speed,
                ALLEGRO_PLAYMODE mode) {
    script.sounds.push_back({index, gain, pan, speed, mode, script.clock, script.muted});
}

void muteSound(bool muted) { script.muted = muted; }
bool soundMuted() { return script.muted; }

void stopSamples() { ++script.stops; }

void destroySample(ALLEGRO_SAMPLE* sample) {
    if (sample) al_destroy_sample(sample);
}

// The scripted display is never lost (the fault table kills a real X server).
void onDisplayLost(void (*)()) {}

void reportFatal(const std::string& message) {
    std::fprintf(stderr, "odslona: %s\n", message.c_str());
    script.fatal.push_back(message);
}

}  // namespace platform
