#include "turn/finalTurn.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "input/pointer.h"
#include "platform/platform.h"
#include "render/render.h"
#include "render/sound.h"
#include "turn/judging.h"
#include "turn/scoring.h"
#include "turn/takenPoints.h"

#include <algorithm>

namespace {

// A word that fits no column costs this pause before the buzzer.
constexpr double noColumnPause = 1.3;
// The pace of a found column: each letter turned, then each cell scored.
constexpr double turnLetterRest = 0.7;
constexpr double scoreCellRest = 0.1;
// A final word has five letters; Enter ignores three letters or fewer.
constexpr int finalWordLetters = 5;
constexpr int shortestFinalWord = 4;

void submitWord(FinalTurn& final, FinalFrame& frame) {
    if (findWord(game.wordBase, game.wordCount, frame.typedText) < 0) {
        frame.typedCount = 0;
        frame.typedText.clear();
        playSound(soundBuzzer, 0.5f);
        final.notice = "Nie znam tego słowa";
        return;
    }
    frame.turnMode = modeFinalSeeking;
    const ColumnFit fit = fitColumn(game.boardLetters, game.typedLetters, frame.typedCount);
    if (fit.column < 0) {
        platform::rest(noColumnPause);
        frame.typedText.clear();
        frame.typedCount = 0;
        frame.turnMode = modeTyping;
        final.finalColumn = 0;
        playSound(soundBuzzer, 0.5f);
        final.notice = "Nie pasuje do żadnej kolumny";
        return;
    }
    final.finalColumn = fit.column;
    std::copy(fit.cells, fit.cells + finalWordLetters, final.matchedCells);
    frame.turnMode = modeFinalTurning;
}

// The letters turn in the order in which they were typed.
void turnLetter(FinalTurn& final, FinalFrame& frame) {
    playSound(soundMark, 0.7f);
    game.tileState[final.matchedCells[final.finalStep]] = 1;
    ++final.finalStep;
    if (final.finalStep >= finalWordLetters) {
        frame.turnMode = modeFinalScoring;
        frame.typedCount = 0;
        final.finalStep = 0;
    }
    frame.turnRest = turnLetterRest;
}

// The loss cell: what the final has won so far goes to the bank, point by
// point on screen.
void takePoints(FinalTurn& final, FinalFrame& frame) {
    // What really went: the count stops short rather than overflow the bank.
    final.finalLost = showTakenPoints(final.finalGained, frame.turnMode, frame.turnTicks);
    final.finalGained = 0;
}

// The cells of the found column, from the top.
void scoreCell(FinalTurn& final, FinalFrame& frame) {
    if (final.finalStep == 1) playSound(soundTake, 0.8f, 1.2f);
    const int column = final.finalColumn;
    game.foundFinalWords[column] = frame.typedText;
    game.columnFound[column] = 1;
    const int cell = column * boardRows + final.finalStep;
    if (scoreFinalCell(cell, final.finalGained)) takePoints(final, frame);
    game.boardLetters[cell] = emptyCell;
    ++final.finalStep;
    if (final.finalStep >= boardRows) {
        if (allColumnsFound()) game.gamePhase = phaseFinalWon;
        frame.turnMode = modeTyping;
        frame.typedCount = 0;
        frame.typedText.clear();
        final.finalColumn = 0;
        final.finalStep = 0;
    }
    frame.turnRest = scoreCellRest;
}

}  // namespace

void drawFinalFigures(const FinalTurn& final) {
    if (final.finalLost != 0)
        al_draw_textf(media.fontBold28, al_map_rgb(144, 44, 44), layout::finalLostFigure.x, layout::finalLostFigure.y,
                      ALLEGRO_ALIGN_LEFT, "-%d ", final.finalLost);
    al_draw_textf(media.fontBold28, al_map_rgb(0, 20, 20), layout::finalGainedFigure.x, layout::finalGainedFigure.y,
                  ALLEGRO_ALIGN_RIGHT, "%d ", final.finalGained);
}

ColumnFit fitColumn(const TileCode board[boardCells], const TileCode* letters, int count) {
    ColumnFit fit;
    if (count != finalWordLetters) return fit;
    for (int column = 0; column < boardColumns; ++column) {
        TileCode left[boardRows];
        std::copy(board + column * boardRows, board + (column + 1) * boardRows, left);
        int matched = 0;
        for (int k = 0; k < finalWordLetters; ++k) {
            TileCode* row = std::find(left, left + boardRows, letters[k]);
            if (row == left + boardRows) break;
            fit.cells[k] = column * boardRows + static_cast<int>(row - left);
            *row = emptyCell;
            ++matched;
        }
        if (matched == finalWordLetters) {
            fit.column = column;
            return fit;
        }
    }
    return fit;
}

bool allColumnsFound() {
    return std::all_of(game.columnFound, game.columnFound + boardColumns, [](int found) { return found == 1; });
}

bool playFinalFrame(FinalTurn& final, FinalFrame& frame) {
    pollMouse();
    bool boardChanged = false;
    if (frame.c == charEnter && frame.turnMode == modeTyping) {
        if (frame.typedCount >= shortestFinalWord)
            submitWord(final, frame);
        else if (frame.typedCount > 0)
            final.notice = "Za krótkie słowo";
    }
    if (frame.turnMode == modeFinalScoring) {
        scoreCell(final, frame);
        boardChanged = true;
    }
    if (frame.turnMode == modeFinalTurning) {
        turnLetter(final, frame);
        boardChanged = true;
    }
    if (frame.drawn) {
        // The screen was drawn before this frame's steps changed the board
        // (and the taken points have flipped frames of their own since).
        if (boardChanged) frame.redrawScreen();
        drawFinalFigures(final);
    }
    if (game.gamePhase == phaseFinalWon) return true;
    return game.hoveredButton == exitButton && game.mouseButtons > 0;
}
