// The game screen: background, picture, figures, panels and buttons; the
// tile grid over the picture; the round clock with the answer bonus.
// Each draws into the current target and never flips.
#pragma once

#include "core/names.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <functional>
#include <string>

void drawBoard(TurnMode turnMode, int turnTicks);
void drawTiles();
// Shows the round's elapsed time and the answer bonus it offers.
void drawClock(int roundSeconds);

// The game screen as a frame of the main loop draws it: drawBoard, then
// drawClock on the given seconds, then drawTiles.
void drawGameScreen(TurnMode turnMode, int turnTicks, int roundSeconds);

// A neutral stand-in for a picture that cannot be loaded: the background's
// board area with a centred question mark, in a new 560 x 400 bitmap.
ALLEGRO_BITMAP* makePlaceholderPicture();

// The round's picture scaled into 560 x 400 at the board's origin.
void drawPicture();
// One cell's tile face and letter, as the grid and the reveal draw them.
void drawTile(int cell);
// Where the cursor after an answer typed as `text` ends, as the answer box
// draws it; past layout::answerBoxEnd no letter is taken.
int typedAnswerEnd(const std::string& text);

// Whether BatchedDrawing batches (it does unless turned off): a frame must
// look the same either way, which the tests on the real display compare.
bool drawingBatched();
void setDrawingBatched(bool on);

// While it lives, draws from one sheet that follow each other go to the
// renderer as one batch: a software renderer pays more for each separate
// draw than for the pixels of a small one. Scopes nest; a batch is drawn
// with the blender in force at its end, so whatever changes the blender
// inside (OpaqueDrawing) ends the batch first. Nothing inside may change
// the target or flip.
struct BatchedDrawing {
    BatchedDrawing() : mine(drawingBatched() && !al_is_bitmap_drawing_held()) {
        if (mine) al_hold_bitmap_drawing(true);
    }
    ~BatchedDrawing() {
        if (mine) al_hold_bitmap_drawing(false);
    }
    BatchedDrawing(const BatchedDrawing&) = delete;
    BatchedDrawing& operator=(const BatchedDrawing&) = delete;
    bool mine;
};

// While it lives, a batch in progress is drawn and none is held: for what
// may not happen inside a batch, such as a change of target.
struct PausedBatch {
    PausedBatch() : held(al_is_bitmap_drawing_held()) {
        if (held) al_hold_bitmap_drawing(false);
    }
    ~PausedBatch() {
        if (held) al_hold_bitmap_drawing(true);
    }
    PausedBatch(const PausedBatch&) = delete;
    PausedBatch& operator=(const PausedBatch&) = delete;
    bool held;
};

// While it lives, drawing replaces the target's pixels instead of blending
// over them. For the opaque background and pictures only: it looks the same
// and spares the renderer reading the screen back. A batch in progress is
// drawn before the blender changes, and again before it changes back.
struct OpaqueDrawing {
    OpaqueDrawing() {
        PausedBatch drawn;
        al_store_state(&saved, ALLEGRO_STATE_BLENDER);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    }
    ~OpaqueDrawing() {
        PausedBatch drawn;
        al_restore_state(&saved);
    }
    OpaqueDrawing(const OpaqueDrawing&) = delete;
    OpaqueDrawing& operator=(const OpaqueDrawing&) = delete;
    ALLEGRO_STATE saved;
};

// A frame kept in a bitmap of its own while it stands still: the game
// screen under the result's falling pieces, a help screen while it is up,
// the final's backdrop. Each draw copies it to the target, drawing it
// afresh first (with drawWhole, into the bitmap) when `print`, the
// fingerprint of what it shows, differs from the kept one. Without room for
// the bitmap every draw is whole, to the target. The bitmap lives as long
// as this object, or, given a slot of the media record, as long as the
// media (and is drawn afresh whenever the slot had to be filled again).
class KeptFrame {
public:
    KeptFrame() = default;
    explicit KeptFrame(ALLEGRO_BITMAP** slot) : slot_(slot) {}
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;
    void draw(unsigned long long print, const std::function<void()>& drawWhole);
    // How many times the frame was drawn afresh.
    int drawnAfresh() const { return drawnAfresh_; }

private:
    ALLEGRO_BITMAP* own_ = nullptr;
    ALLEGRO_BITMAP** slot_ = &own_;
    unsigned long long keptPrint_ = 0;
    bool valid_ = false;
    int drawnAfresh_ = 0;
};

// Whether the final's board copies its backdrop (the background, the veil,
// the panel of hidden words, the column plates and the logos) from a kept
// bitmap rather than drawing it every frame (it does unless turned off): a
// frame must look the same either way, which the tests compare.
void setFinalBackdropKept(bool on);
// How many times the kept backdrop has been drawn afresh.
int finalBackdropDrawnAfresh();

// The current player's glow, all its layers in one bitmap (see
// media.playerGlow), made when the media come up; the player panels draw it
// in place of the layers.
ALLEGRO_BITMAP* makePlayerGlow(int layers);

// A player's name as a panel shows it: whole when it is at most `room`
// pixels wide in `font`, else cut at a character and ended with an
// ellipsis so that it is. Panels shorten rather than refuse a name because
// the room depends on the score beside it, which grows through the game.
std::string fittedName(ALLEGRO_FONT* font, const std::string& name, int room);
