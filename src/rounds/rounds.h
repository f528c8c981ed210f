// Dealing the rounds and the final, and starting a round on screen.
#pragma once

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

// Deals and reveals the next round; after round 12 first names the
// finalist and switches to the final. After the final there is no round to
// start: it says so and leaves everything as it is.
void startRound(int& roundActive);
