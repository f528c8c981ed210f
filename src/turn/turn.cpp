#include "turn/turn.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "core/promise.h"
#include "core/trace.h"
#include "data/dataPlaces.h"
#include "data/newWordsLog.h"
#include "platform/platform.h"
#include "render/controlKeys.h"
#include "render/pace.h"
#include "render/regions.h"
#include "render/render.h"
#include "render/screenPrint.h"
#include "render/sound.h"
#include "turn/finalTurn.h"
#include "turn/judging.h"
#include "turn/scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The turn clock ticks every game.turnTick (0.16 s unless lengthened) in a
// normal round and every 0.75 s in the final; the round clock every second.
constexpr double finalTick = 0.75;
// A frame rests this long while a word is typed.
constexpr double typingRest = 0.001;
// More empty cells than this when the turn begins (three letters or fewer
// left): no word can be made, and the round closes.
constexpr int nearlyEmptyBoard = 31;
// When the answer mode begins the clock is wound back to at most this, so
// at least 62 of the 122 ticks remain for the answer.
constexpr int answerTicks = 60;
// A message in the strip stays this long.
constexpr double noticeSeconds = 2.0;
// The cursor blinks by the clock: this long in each colour.
constexpr double cursorPhase = 0.5;
// A held key's character is waited out for at most this many short rests
// after it was taken, so that one press gives one character; a key held
// longer repeats.
constexpr int drainRests = 101;
constexpr double drainRest = 0.002;

// An answer and its cursor end inside the answer box; a longer one would
// run past it to the screen's edge.
bool answerFits(const std::string& text) { return typedAnswerEnd(text) <= layout::answerBoxEnd; }

int characterOf(const ALLEGRO_EVENT& event) {
    return event.type == ALLEGRO_EVENT_KEY_CHAR ? event.keyboard.unichar : 0;
}

// The state of one turn, and its frame.
class Turn {
public:
    explicit Turn(LoopState& loop)
        : typedCount_(loop.typedCount), submittedLength_(loop.submittedLength), turnMode_(loop.turnMode),
          missingLetter_(loop.missingLetter), turnTicks_(loop.turnTicks), missingPos_(loop.missingPos),
          roundSeconds_(loop.roundSeconds), typedText_(loop.typedText) {}

    void play() {
        // Only the normal rounds and the final have turns; in any other
        // phase the loop answers the phase first.
        if (game.gamePhase != phaseNormal && game.gamePhase != phaseFinal) return;
        begin();
        // Keys pressed from now on reach the turn.
        traceState("turn begins");
        while (!over_) frame();
        closeNewWordsLog();
        platform::closeKeyQueue();
        traceState("turn over");
    }

private:
    void begin() {
        // Keys pressed before this moment, the Space that started the turn
        // among them, are not seen as characters; nor is a key still held
        // from the last turn.
        platform::openKeyQueue();
        inputEvent_ = ALLEGRO_EVENT{};
        playSound(soundClick, 1.0f);
        typedText_.clear();
        typedCount_ = 0;
        submittedLength_ = 0;
        turnMode_ = modeTyping;
        missingLetter_ = 0;
        lastTickTime_ = platform::now();
        turnTicks_ = 0;
        std::copy(game.boardLetters, game.boardLetters + boardCells, boardCopy_);
        missingPos_ = noPosition;
        openNewWordsLog(dataPlaces.newWordsLog);
        lastSecondTime_ = platform::now();
        startTime_ = lastSecondTime_;
        if (game.gamePhase == phaseFinal)
            playSound(soundMusic, 0.6f, 1.0f, ALLEGRO_PLAYMODE_LOOP);
        emptyAtStart_ = static_cast<int>(
            std::count(game.boardLetters, game.boardLetters + boardCells, emptyCell));
    }

    void frame() {
        if (platform::keyDown(ALLEGRO_KEY_ESCAPE)) {
            over_ = true;
            return;
        }
        if (platform::now() > lastSecondTime_ + 1.0) {
            ++roundSeconds_;
            lastSecondTime_ = platform::now();
        }
        offerAnswerBonus(roundSeconds_);
        if (notice_ && platform::now() >= noticeUntil_) notice_ = nullptr;
        platform::takeKeyboardSnapshot();
        readControlKeys();
        takeEvent();
        const int c = characterOf(inputEvent_);
        modeAtKeys_ = turnMode_;
        handleKey(c);

        // A frame that would look like the one on screen is not drawn again.
        // Enter and the taking of tiles always draw: they change the screen
        // in the middle of the frame.
        const ScreenPrint print = framePrint();
        drawn_ = !screenShows(print) || c == charEnter || turnMode_ == modeWordAccepted ||
                 turnMode_ >= modeFinalSeeking || pauseAsked();
        if (drawn_) drawScreen();

        if (letterTaken_ && turnMode_ == modeTyping) {
            ++typedCount_;
            letterTaken_ = false;
        }
        if (drawn_) drawCursor();

        if (emptyAtStart_ > nearlyEmptyBoard) {
            closeRoundForEmptyBoard();
            over_ = true;
            return;
        }

        turnRest_ = typingRest;
        if (game.gamePhase == phaseNormal) {
            normalRoundSteps(c);
            if (over_) return;
        } else if (finalSteps(c)) {
            over_ = true;
            return;
        }
        runTurnClock();
        if (turnTicks_ >= game.turnTimeLimit) {
            timeUp();
            return;
        }
        if (drawn_) {
            // A key pressed in the pause is not taken for one pressed
            // before it.
            if (holdPauseBeforeFlip([this] { drawStill(); })) inputEvent_ = ALLEGRO_EVENT{};
            platform::flip();
            noteFlipped(print);
        }
        platform::rest(turnRest_);
        // A key that gives a character again while held: a letter, a space,
        // Backspace, Delete.
        if (c > charEnter || c == charBackspace) drainHeldKey();
    }

    // At most one event a frame. When the queue is empty the event taken
    // last stays, and its character counts again: a held key repeats.
    void takeEvent() {
        ALLEGRO_EVENT event;
        if (platform::nextKeyEvent(&event)) inputEvent_ = event;
    }

    void drainHeldKey() {
        takeEvent();
        for (int rests = 0; characterOf(inputEvent_) != 0 && rests < drainRests; ++rests) {
            platform::rest(drainRest);
            takeEvent();
        }
    }

    void handleKey(int c) {
        const TypedKey key = readKey(c);
        switch (key.action) {
        case KeyAction::letter:
            playSound(soundClick, 1.0f);
            takeLetter(key.code);
            break;
        case KeyAction::space:
            playSound(soundClick, 1.0f);
            if (turnMode_ == modeAnswering && answerFits(typedText_ + ' ')) typedText_ += ' ';
            break;
        case KeyAction::erase:
            playSound(soundClick, 1.0f);
            erase();
            break;
        case KeyAction::enter:
        case KeyAction::nothing:
            break;
        }
    }

    void takeLetter(TileCode code) {
        // While the accepted word's tiles are marked and taken, the word
        // must stay as it was accepted; in the final's column steps nothing
        // is taken either.
        if (turnMode_ == modeWordAccepted || turnMode_ >= modeFinalSeeking) return;
        if (turnMode_ == modeTyping && !letterFits(typedText_, code)) return;
        if (turnMode_ == modeAnswering && !answerFits(typedText_ + letterBytes(code))) return;
        typedText_ += letterBytes(code);
        if (typedCount_ >= 0 && typedCount_ < maxTypedLetters) game.typedLetters[typedCount_] = code;
        letterTaken_ = true;
    }

    void erase() {
        // Nor while a final column is shown: its word is the one found.
        if (turnMode_ == modeWordAccepted || turnMode_ >= modeFinalSeeking) return;
        if (typedCount_ > 0) {
            typedText_.erase(typedText_.size() - lastCharacterBytes(typedText_));
            --typedCount_;
        } else if (turnMode_ == modeAnswering && !typedText_.empty()) {
            typedText_.erase(typedText_.size() - lastCharacterBytes(typedText_));
        }
    }

    bool cursorDark() const {
        // While a round's turn clock runs, the cursor changes colour with
        // every third tick (0.48 s), in a frame the tick draws anyway: a
        // typing turn draws about six frames a second rather than eight.
        if (clockRuns() && game.gamePhase != phaseFinal) return (turnTicks_ / 3) % 2 == 0;
        return std::fmod(platform::now() - startTime_, 2 * cursorPhase) < cursorPhase;
    }

    bool clockRuns() const {
        const TurnMode answering = game.gamePhase == phaseFinal ? modeFinalScoring : modeAnswering;
        return turnMode_ == modeTyping || (turnMode_ == answering && typedText_.empty());
    }

    // Everything a typing frame shows.
    ScreenPrint framePrint() const {
        ScreenPrint print = gameScreenPrint(turnMode_, turnTicks_, roundSeconds_);
        print.add(std::string("a turn's frame")).add(typedCount_).add(letterTaken_).add(typedText_);
        print.add(cursorDark()).add(markedCount_);
        print.add(final_.finalGained).add(final_.finalLost);
        print.add(std::string(notice_ ? notice_ : ""));
        for (int i = 0; i < typedCount_ && i < maxTypedLetters; ++i) print.add(game.typedLetters[i]);
        return print;
    }

    void drawScreen() {
        drawTurnScreen(turnMode_, turnTicks_, roundSeconds_, typedCount_, notice_);
    }

    void drawCursor() { drawTypingCursor(turnMode_, typedCount_, typedText_, cursorDark()); }

    // The frame as it stands after this frame's steps: the one the pause
    // keeps on screen.
    void drawStill() {
        drawScreen();
        if (game.gamePhase == phaseFinal) {
            drawFinalFigures(final_);
        } else {
            if (markedCount_ > 0) drawWordPoints();
            if (turnMode_ == modeAnswering) {
                drawAnswerPrompt();
                drawAnswerText();
            }
        }
        drawCursor();
    }

    void drawWordPoints() {
        al_draw_textf(media.fontBold28, al_map_rgb(20, 20, 120), layout::wordPoints.x, layout::wordPoints.y,
                      ALLEGRO_ALIGN_CENTRE, " %d pkt", markedCount_);
    }

    void drawAnswerPrompt() {
        drawText(media.fontBold28, al_map_rgb(20, 20, 120), layout::answerPrompt, ALLEGRO_ALIGN_CENTRE,
                 "Odgadnij hasło");
    }

    void drawAnswerText() {
        al_draw_text(media.fontRegular40, al_map_rgb(20, 220, 220), answerTextX, answerTextY,
                     ALLEGRO_ALIGN_LEFT, typedText_.c_str());
    }

    // Enter, the taking of the tiles, the points line and the marking of a
    // tile; then the answer.
    void normalRoundSteps(int c) {
        if (c == charEnter && turnMode_ == modeTyping) {
            judgeWord();
            if (over_) return;
        }
        if (turnMode_ == modeWordAccepted && typedCount_ > 0 && allMarked_ && missingLetter_ == 0) {
            takeTile();
        }
        if (markedCount_ > 0) drawWordPoints();
        if (turnMode_ == modeWordAccepted && typedCount_ > markedCount_ && !allMarked_) markTile();
        if (turnMode_ == modeAnswering) answerSteps(c);
    }

    void judgeWord() {
        if (typedText_.size() < shortestWordBytes) {
            // The word stays, to be made longer.
            if (typedCount_ > 0) showNotice("Za krótkie słowo");
            return;
        }
        submittedLength_ = typedCount_;
        if (findWord(game.wordBase, game.wordCount, typedText_) < 0) {
            missTurn();
            logNewWord(typedText_);
            playSound(soundBuzzer, 1.0f);
            over_ = true;
            return;
        }
        turnMode_ = modeWordAccepted;
        const BoardTest test = testBoard(boardCopy_, game.typedLetters, typedCount_);
        missingLetter_ = test.missingLetter;
        missingPos_ = test.missingPos;
        if (!test.accepted(typedCount_)) {
            missTurn();
            playSound(soundNoLetter, 1.0f);
            over_ = true;
        }
    }

    void markTile() {
        const TileCode letter = game.typedLetters[markedCount_];
        const int cell = cellToMark(game.unmarkedLetters, letter, std::rand());
        if (promiseKept(cell >= 0, "playTurn", "every letter of an accepted word has a tile to mark")) {
            game.tileState[cell] = 1;
            game.unmarkedLetters[cell] = emptyCell;
        }
        ++markedCount_;
        if (markedCount_ >= typedCount_) allMarked_ = true;
        playSound(soundMark, 0.7f);
        drawTiles();
        turnRest_ = 0.8;
    }

    void takeTile() {
        if (tilesTaken_ == 0) {
            playSound(soundTake, 1.0f);
            platform::rest(1.0);
        }
        ++tilesTaken_;
        takeMarkedTile();
        --typedCount_;
        turnRest_ = 0.1;
        if (typedCount_ == 0) beginAnswer();
    }

    void beginAnswer() {
        // A frame takes one key event, and the frames of the taking are
        // long: keys pressed meanwhile would reach the answer only now.
        // They were pressed while the tiles went, and change nothing.
        ALLEGRO_EVENT stale;
        while (platform::nextKeyEvent(&stale)) {
        }
        inputEvent_ = ALLEGRO_EVENT{};
        turnMode_ = modeAnswering;
        typedText_.clear();
        wordTaken();
        platform::rest(0.3);
        turnTicks_ = std::min(turnTicks_, answerTicks);
        playSound(soundMusic, 0.4f, 1.0f, ALLEGRO_PLAYMODE_LOOP);
        markedCount_ = 0;
        allMarked_ = false;
        turnRest_ = 0.1;
    }

    void answerSteps(int c) {
        if (drawn_) drawAnswerPrompt();
        tidyAnswer(typedText_);
        if (drawn_) drawAnswerText();
        // Only an Enter pressed while the answer was being typed submits
        // it, not one that came while the tiles were being taken.
        if (c != charEnter || modeAtKeys_ != modeAnswering) return;
        typedText_ = submittedAnswer(typedText_);
        if (answerIsRight(typedText_, game.pictureFields[4], game.pictureFields[5],
                      game.extraAnswers)) {
            turnMode_ = modeAnswerGuessed;
            payBonus();
        } else {
            stopSounds();
            playSound(soundBuzzer, 1.0f);
            passTurn();
        }
        over_ = true;
    }

    // The bonus on offer is counted out point by point while the board
    // empties, one cell a step. Each step's frame shows the count as it
    // stood before the step, which is paid before the flip.
    void payBonus() {
        stopSounds();
        playSound(soundRight, 1.0f);
        winRound();
        const int bonus = game.answerBonus;
        Pace pace;
        for (int i = 0; i < bonus; ++i) {
            // Every point is paid; a step late on the clock is not drawn.
            if (!pace.step(bonusStepRest(i), i == bonus - 1)) {
                payBonusPoint(i);
                continue;
            }
            playSound(soundClick, 0.5f, 0.5f);
            drawBonusStep(bonus, bonus - 1 - i);
            payBonusPoint(i);
            platform::flip();
            pace.restAfterStep();
        }
        drawClock(roundSeconds_);
        platform::rest(1.0);
        bonusPaid();
    }

    void drawBonusStep(int bonus, int toCount) {
        const ALLEGRO_COLOR dark = al_map_rgb(22, 22, 22);
        drawBoard(turnMode_, turnTicks_);
        drawTiles();
        drawClock(roundSeconds_);
        // The figure counts down in place of the one the clock drew.
        wipeToBackground(layout::bonusFigureWipe);
        al_draw_textf(media.fontBold20, al_map_rgb(20, 200, 80), bonusFigureX, bonusFigureY, ALLEGRO_ALIGN_RIGHT,
                      "%d", toCount);
        wipeToBackground(layout::clueLineWipe);
        drawText(media.fontBold28, dark, layout::clueText, ALLEGRO_ALIGN_CENTRE, game.pictureFields[3].c_str());
        al_draw_textf(media.fontBold28, dark, layout::bonusPoints.x, layout::bonusPoints.y, ALLEGRO_ALIGN_CENTRE,
                      "%d pkt", bonus);
        drawAnswerBox();
        drawAnswerText();
    }

    bool finalSteps(int c) {
        FinalFrame frame{c, typedCount_, turnMode_, turnTicks_, typedText_, turnRest_, drawn_, [this] {
                             drawScreen();
                             drawCursor();
                         }};
        const bool ended = playFinalFrame(final_, frame);
        if (final_.notice) {
            showNotice(final_.notice);
            final_.notice = nullptr;
        }
        return ended;
    }

    // A short message in the strip in place of "wpisz słowo", for a while.
    void showNotice(const char* text) {
        notice_ = text;
        noticeUntil_ = platform::now() + noticeSeconds;
    }

    void runTurnClock() {
        const bool final = game.gamePhase == phaseFinal;
        const double tick = final ? finalTick : game.turnTick;
        if (clockRuns() && platform::now() > lastTickTime_ + tick) {
            ++turnTicks_;
            lastTickTime_ = platform::now();
        }
    }

    void timeUp() {
        stopSounds();
        playSound(soundTimeUp, 1.0f);
        if (game.gamePhase == phaseFinal) {
            game.gamePhase = phaseFinalTimeUp;
            turnMode_ = modeFinalTimeUp;
            platform::rest(2.0);
        } else {
            turnMode_ = modeTyping;
            missingLetter_ = 0;
            submittedLength_ = 0;
            typedText_.clear();
            missTurn();
        }
        over_ = true;
    }

    int& typedCount_;
    int& submittedLength_;
    TurnMode& turnMode_;
    int& missingLetter_;
    int& turnTicks_;
    int& missingPos_;
    int& roundSeconds_;
    std::string& typedText_;

    ALLEGRO_EVENT inputEvent_{};
    bool over_ = false;
    bool letterTaken_ = false;
    int emptyAtStart_ = 0;
    TileCode boardCopy_[boardCells] = {};
    int markedCount_ = 0;
    bool allMarked_ = false;
    FinalTurn final_;
    int tilesTaken_ = 0;
    double turnRest_ = typingRest;
    double startTime_ = 0;
    double lastSecondTime_ = 0;
    double lastTickTime_ = 0;
    TurnMode modeAtKeys_ = modeTyping;
    bool drawn_ = true;
    const char* notice_ = nullptr;
    double noticeUntil_ = 0;
};

}  // namespace

void drawAnswerBox() {
    stretchRegion(media.elementsSheet, layout::answerBoxSwatch, answerBox);
}

void drawTurnScreen(TurnMode turnMode, int turnTicks, int roundSeconds, int typedCount, const char* notice) {
    BatchedDrawing batch;
    drawBoard(turnMode, turnTicks);
    drawTiles();
    if (turnMode == modeAnswering) drawAnswerBox();
    if (turnMode == modeTyping && notice)
        drawText(media.fontBold28, al_map_rgb(150, 30, 30), layout::typePrompt, ALLEGRO_ALIGN_CENTRE, notice);
    else if (turnMode == modeTyping)
        drawText(media.fontBold28, al_map_rgb(20, 20, 120), layout::typePrompt, ALLEGRO_ALIGN_CENTRE, "wpisz słowo");
    drawClock(roundSeconds);
    // The side buttons are not watched during a turn, but for the final's
    // "WYJSCIE".
    const int greyed = game.gamePhase == phaseFinal ? exitButton - 1 : sideButtonCount;
    for (int k = 1; k <= greyed; ++k)
        tintRegion(media.elementsSheet, al_map_rgba(100, 100, 100, 150), layout::greySwatch, sideButtonDrawn(k));
    for (int i = 0; i < typedCount && i < maxTypedLetters; ++i)
        drawRegion(media.lettersSheet, layout::typedGlyph(game.typedLetters[i]), {typedLetterX(i), typedLetterY});
}

void drawTypingCursor(TurnMode turnMode, int typedCount, const std::string& typedText, bool dark) {
    const ALLEGRO_COLOR colour = dark ? al_map_rgb(20, 60, 120) : al_map_rgb(140, 160, 220);
    if (turnMode == modeTyping) {
        drawText(media.fontRegular40, colour, layout::typingCursor(typedCount), ALLEGRO_ALIGN_LEFT, "_");
    } else {
        const int w = al_get_text_width(media.fontRegular40, typedText.c_str());
        drawText(media.fontRegular40, colour, layout::answerCursor(w), ALLEGRO_ALIGN_LEFT, "_");
    }
}

void playTurn(LoopState& loop) {
    Turn turn(loop);
    turn.play();
}
