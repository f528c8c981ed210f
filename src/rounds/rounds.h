// Dealing the rounds and the final, and starting a round on screen.
#pragma once

#include <string>

// Draws seven random five-letter words from the word base into finalWords
// and their one-byte forms into finalLetters.
void chooseFinalWords();

// Deals the next round: a picture not yet shown in this game, its record,
// and the 35 letters (in the final: one word per column, shuffled within the
// column, with a bonus under every cell).
void setupRound();

// TileCode of one byte of the one-byte form, or -1 for the grave accent,
// which leaves a cell as it was.
int tileCodeOfOneByte(char byte);

// The finalist: the player with the strictly highest score; a tie is drawn
// at random among the tied leaders.
int chooseFinalist();
std::string finalistAnnouncement(int player);

// Deals and reveals the next round; after round 12 first names the
// finalist and switches to the final.
void startRound(int& roundActive);
