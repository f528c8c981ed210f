// The values the game compares, named. Their numbers are the ones the game
// has always stored and compared, so they stay as they are.
#pragma once

// Where the game stands as a whole.
enum GamePhase : int {
    phaseNormal = 0,       // the twelve normal rounds
    phaseFinal = 1,        // the final (also while the result screen runs)
    phaseFinalTimeUp = 2,  // the final ended with its time up
    phaseNewGame = 3,      // the result screen chose a new game
    phaseQuit = 5,         // the result screen chose to quit
    phaseFinalWon = 7,     // the final ended with all seven words found
};

// A turn's mode while it runs, and its outcome after it returned.
enum TurnMode : int {
    modeTyping = 0,         // typing a word
    modeWordAccepted = 1,   // the word's tiles are marked and taken; a miss: a letter not on the board
    modeAnswering = 2,      // naming the picture; an outcome: wrong or empty answer
    modeAnswerGuessed = 3,  // the answer was right and its bonus paid
    modeFinalTimeUp = 5,    // the final's time ran out
    modeFinalSeeking = 11,  // within one frame: a column is sought for a word of the base
    modeFinalTurning = 21,  // the found column's letters are turned one by one
    modeFinalScoring = 22,  // the values under the found column are scored one by one
};

// The mark of each round on the left panel.
enum RoundMark : int {
    markNotPlayed = 0,
    markInPlay = 1,
    markAnswered = 2,
    markUnanswered = 3,
};

enum DisplayMode : int {
    displayWindow = 0,
    displayFullScreen = 1,
};

// The eleven sound samples, by file number ("samp/sN.ogg" in the data folder).
enum Sample : int {
    soundTitle = 0,      // the title's fanfare
    soundMark = 1,       // a tile marked; a final letter turned
    soundTake = 2,       // the tiles of a word begin to go; a final cell scored
    soundNoLetter = 3,   // a letter of the word is not on the board
    soundRight = 4,      // the answer is right
    soundResult = 5,     // a won final's result
    soundTimeUp = 6,     // the turn's time is up
    soundClick = 7,      // a key, a revealed tile, a point counted
    soundTakenAway = 8,  // the loss cell takes the final's points
    soundMusic = 9,      // the music under the answer and the final (looped)
    soundBuzzer = 10,    // a word not in the base, a wrong answer
};
constexpr int sampleCount = 11;
