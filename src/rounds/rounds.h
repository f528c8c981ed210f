// Dealing the rounds and the final, and starting a round on screen.
#pragma once

#include "core/names.h"

#include <string>

// Draws seven random five-letter words from the word base into finalWords
// and their one-byte forms into finalLetters.
// Draws nothing, and says so, when the base holds no five-letter word.
void chooseFinalWords();
// Whether slots 0 .. wordCount - 1 hold a word that can be dealt.
bool baseHasFiveLetterWord();

// Deals the next round: a picture not yet shown in this game, its record,
// and the 35 letters (in the final: one word per column, shuffled within the
// column, with a bonus under every cell). Deals nothing, and says so, when
// no picture is left that this game has not shown.
void setupRound();

// TileCode of one byte of the one-byte form, or -1 for the grave accent,
// which leaves a cell as it was.
int tileCodeOfOneByte(char byte);

// The finalist: the player with the strictly highest score; a tie is drawn
// at random among the tied leaders.
int chooseFinalist();
std::string finalistAnnouncement(int player);

// The next round is in play: its number, its mark, no misses yet.
void beginRound(int& roundActive);

// Deals and reveals the next round; after round 12 first names the
// finalist and switches to the final. After the final there is no round to
// start: it says so and leaves everything as it is.
void startRound(int& roundActive);

// The end of the game, called when the final is over (won or lost on
// time): the band, the bank's payout to the finalist after a won final with
// pieces falling over the board, and the result panel, until T (a new game:
// phaseNewGame), N (quit: phaseQuit) or Escape (phaseFinal). The bank file
// is written at once with what the final leaves in the bank.
void showGameResult(TurnMode turnMode);

// One frame of the result after a won final, as the screen draws it while
// `pieceCount` pieces fall (their places set by `frame`): the measure of
// the result's dearest frame. With `under`, the game screen under it is the
// one kept there, as the result screen keeps it from frame to frame.
class KeptFrame;
void drawResultShowerFrame(TurnMode turnMode, int pieceCount, int frame, KeptFrame* under = nullptr);

// The result's line of the finalist's winnings: "Twoja wygrana to:  N  zł",
// or with a name of the player's own "NAME - wygrana:  N  zł".
std::string winningsLine(int player);

// The bank once the final's result is settled: a won final pays it all to
// the finalist (as far as the score can hold it), and no bank stays below 0.
int bankAfterResult(bool won, int score, int bank);

// The result's payout to the current player (the finalist): the bank the
// file learns at once, and what the count still owes.
struct Payout {
    int settledBank = 0;
    int toPay = 0;
    bool paying() const { return toPay > 0; }
};
Payout beginPayout(bool won);
// One step of the count: a point from the bank to the finalist.
void payOutPoint(Payout& payout);
// The rest of the payout, all at once: cutting the count short must not
// take the won money back into the bank, whose file already says it is
// paid.
void settlePayout(Payout& payout);
// Whether the bank is empty; a bank below 0 is brought back to 0.
bool bankEmptied();

// One piece falls for every 100 zł of score and bank together, at most
// maxFallingPieces; below 0 when the total is.
constexpr int maxFallingPieces = 100;
int fallingPieceCount(int score, int bank);

// The rest after a payout step that left `bank` in the bank: slow above 100
// and for the last ten, quick in between.
double payoutRest(int bank);

// What the result screen clears for a new game: the board, the round marks,
// the final's columns, the scores, the answer bonus and the picture's texts;
// the picture area shows "Nowa Gra". gamePhase becomes phaseNewGame.
void clearForNewGame();
