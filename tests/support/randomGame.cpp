/*
 * Plays a whole run of the game as a simulated player drawn from one seed, then checks everything
 * the game did against the rules as this player model understands them. RandomRun registers three
 * scripted callbacks: one for each rest of the main loop, one for each opened key queue, and one
 * for each flipped frame. From these it moves a Stage machine from starting through idle, turn,
 * finalTurn and result to over, and schedules key presses and mouse moves as Tasks. A money ledger
 * compares scores and bank at every rest against the rules of the stage held in moneyStage_.
 * NormalTurn and FinalRecord hold what each turn or final should yield, and that is checked when
 * its key queue closes. The letter helpers translate between letter codes 0–34, typed code points
 * and stored UTF-8.
 */
#include "support/randomGame.h"

#include "core/gameState.h"
#include "core/geometry.h"
#include "data/bank.h"
#include "data/dataPlaces.h"
#include "platform/scripted.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "turn/turn.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <unordered_set>

namespace {

// --- letters, as a player's keyboard gives them ------------------------------

const char* const polishUtf8[9] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};
// Typed code points for letters 26–34, small and capital, in the same order as polishUtf8;
// unicharOf and codeOfUnichar index both tables by code minus 26, so a capital and its small
// letter share one code.
constexpr int polishSmall[9] = {261, 263, 281, 322, 324, 243, 347, 378, 380};
constexpr int polishCapital[9] = {260, 262, 280, 321, 323, 211, 346, 377, 379};

using Codes = std::vector<int>;

// Codes 0–25 are a–z as a single byte; codes 26–34 take their two-byte UTF-8 form from polishUtf8.
// The code is not range-checked, so callers pass only values below 35.
std::string utf8Of(int code) { return code < 26 ? std::string(1, static_cast<char>('a' + code)) : polishUtf8[code - 26]; }

// The character a key press types for a letter code, with capital choosing the upper-case form;
// for example code 2 gives 'c', or 'C' when capital is true.
int unicharOf(int code, bool capital) {
    if (code < 26) return (capital ? 'A' : 'a') + code;
    return capital ? polishCapital[code - 26] : polishSmall[code - 26];
}

// The letter a typed character gives, capitals as small letters; -1 for
// anything that is not one of the game's 35 letters.
int codeOfUnichar(int c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    // Linear search over the nine extra letters; a small and a capital letter both give 26 + i.
    for (int i = 0; i < 9; ++i)
        if (c == polishSmall[i] || c == polishCapital[i]) return 26 + i;
    return -1;
}

// The letters of a word as stored (UTF-8); empty when a character is not
// one of the game's letters.
Codes codesOfWord(const std::string& word) {
    Codes codes;
    // Bytes a–z map directly; any other byte must begin one of the nine two-byte letters, checked
    // by comparing the next two bytes. Upper-case ASCII, a lone trailing byte or any other
    // character therefore makes the whole result empty, and learnBase skips such words. For
    // example "ąb" gives {26, 1}.
    for (size_t i = 0; i < word.size();) {
        const unsigned char b = static_cast<unsigned char>(word[i]);
        if (b >= 'a' && b <= 'z') {
            codes.push_back(b - 'a');
            ++i;
            continue;
        }
        int found = -1;
        for (int k = 0; k < 9 && found < 0; ++k)
            if (word.compare(i, 2, polishUtf8[k]) == 0) found = 26 + k;
        if (found < 0) return {};
        codes.push_back(found);
        i += 2;
    }
    return codes;
}

// Rebuilds the stored UTF-8 form from codes, so words built from board letters can be looked up in
// baseSet_ exactly as the base stores them.
std::string wordOf(const Codes& codes) {
    std::string out;
    for (int c : codes) out += utf8Of(c);
    return out;
}

// UTF-8 length of one letter. TypedWord uses it for its 13-byte cap, and beginNormalTurn uses the
// total for the four-byte judging threshold.
size_t bytesOf(int code) { return code < 26 ? 1 : 2; }

// The code points of a UTF-8 text.
std::vector<int> unicharsOf(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // Only one- and two-byte sequences are decoded. Any other lead byte, or a two-byte lead at
        // the very end, gives one '?' per byte, so a three-byte character becomes three '?'.
        if (b < 0x80) {
            out.push_back(b);
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Five low bits of the lead byte, then six of the continuation byte; for example 0xC2
            // 0xA9 gives (2 << 6) | 0x29 = 169.
            out.push_back(((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            i += 2;
        } else {
            out.push_back('?');
            ++i;
        }
    }
    return out;
}

// What a word typed in a turn comes to: letters up to 13 bytes, each
// Backspace or Delete taking the last one back, Space and anything else
// changing nothing.
struct TypedWord {
    Codes codes;
    // UTF-8 length of codes, kept in step with every push and pop so the 13-byte cap can be tested
    // without re-encoding.
    size_t bytes = 0;
    void type(int c) {
        // 8 and 127 are the Backspace and Delete characters; on an empty word they do nothing.
        if (c == 8 || c == 127) {
            if (!codes.empty()) {
                bytes -= bytesOf(codes.back());
                codes.pop_back();
            }
            return;
        }
        // Space and every other non-letter give -1 here and are ignored.
        const int code = codeOfUnichar(c);
        // A letter that would pass 13 bytes is dropped, but later keys are still taken. With 12
        // bytes typed, a one-byte letter still fits and a two-byte letter does not.
        if (code < 0 || bytes + bytesOf(code) > 13) return;
        codes.push_back(code);
        bytes += bytesOf(code);
    }
};

// What an answer typed comes to: letters (small) and spaces, a leading
// space dropped and no two spaces in a row, the last character erased by
// Backspace or Delete; Enter drops one space at the end.
struct TypedAnswer {
    std::string text;
    void type(int c) {
        if (c == 8 || c == 127) {
            if (!text.empty()) {
                // The last character is two bytes when the final byte is a UTF-8 continuation byte
                // (10xxxxxx); text only ever holds ASCII and two-byte letters, so this test is
                // enough.
                const bool twoBytes = text.size() >= 2 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
                text.erase(text.size() - (twoBytes ? 2 : 1));
            }
        } else if (c == ' ') {
            text += ' ';
        } else {
            const int code = codeOfUnichar(c);
            if (code >= 0) text += utf8Of(code);
        }
        // Covers both a space typed on empty text and an erase that leaves a space at the front.
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        // Each call adds at most one character, so testing only the last two is enough to keep any
        // pair of spaces from forming.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "  ") == 0) text.pop_back();
    }
    std::string submitted() const {
        // At most one trailing space can exist after type(), so cutting one gives the text Enter
        // submits.
        if (!text.empty() && text.back() == ' ') return text.substr(0, text.size() - 1);
        return text;
    }
};

// The answer bonus after `s` seconds of a round.
int bonusAfter(int s) {
    // Steps of the bonus: 0 s gives 0, 1–60 s give 150, 61–120 s give 100, 121–180 s give 50, and
    // anything later gives 0. checkBonus reads both ends of its time window through this.
    if (s < 1) return 0;
    if (s <= 60) return 150;
    if (s <= 120) return 100;
    if (s <= 180) return 50;
    return 0;
}

// A snapshot of every score and the bank; only the first game.playerCount scores are meaningful.
struct Money {
    int scores[mostPlayers];
    int bank;
};

Money moneyNow() {
    // Value-initialisation zeroes the unused score slots, which the all-zero test in the ledger's
    // new-game case relies on.
    Money m{};
    for (int p = 0; p < game.playerCount; ++p) m.scores[p] = game.players[p].score;
    m.bank = game.bankAmount;
    return m;
}

// Text for messages, for example "scores 3/0/12 bank 40", with one score per player.
std::string show(const Money& m) {
    std::string text = "scores ";
    for (int p = 0; p < game.playerCount; ++p) text += (p ? "/" : "") + std::to_string(m.scores[p]);
    return text + " bank " + std::to_string(m.bank);
}

// Where the run stands, as the player sees it.
enum class Stage { starting, idle, turn, finalTurn, result, over };

// A step of the player's, due at a moment or once something has happened.
struct Task {
    // at is the earliest clock time; ready is an optional extra gate tested at each rest; run
    // receives the time of the rest that fires it.
    double at;
    std::function<bool()> ready;
    std::function<void(double now)> run;
    Stage stage;  // dropped when the run has moved on from this stage
};

enum class WordKind { allowed, notAllowed, notInBase, nothing, tooShort, tooLong, corrected };
// Labels for the verbose say() lines.
const char* nameOf(WordKind k) {
    switch (k) {
    case WordKind::allowed: return "allowed";
    case WordKind::notAllowed: return "not-on-board";
    case WordKind::notInBase: return "not-in-base";
    case WordKind::nothing: return "nothing";
    case WordKind::tooShort: return "too-short";
    case WordKind::tooLong: return "too-long";
    case WordKind::corrected: return "corrected";
    }
    return "?";
}

enum class AnswerKind { right, rightWithCapitals, rightWithSpaces, wrong, empty, erased, none };
const char* nameOf(AnswerKind k) {
    switch (k) {
    case AnswerKind::right: return "right";
    case AnswerKind::rightWithCapitals: return "right-capitals";
    case AnswerKind::rightWithSpaces: return "right-spaces";
    case AnswerKind::wrong: return "wrong";
    case AnswerKind::empty: return "empty";
    case AnswerKind::erased: return "typed-and-erased";
    case AnswerKind::none: return "none";
    }
    return "?";
}

// One turn of a normal round: what was planned, and what the rules make of it.
struct NormalTurn {
    double start = 0;
    int player = 0;
    Money before{};
    // Misses in a row before the turn, the base for the miss count the rules expect after a miss.
    int missBefore = 0;
    int round = 0;
    TileCode board[boardCells] = {};
    // More than 31 empty cells: the player types nothing and the rules end the turn on their own.
    bool nearlyEmpty = false;
    WordKind kind = WordKind::nothing;
    std::string word;  // as the keys leave it
    // The letters TypedWord leaves after all the keys, the word the game should judge.
    Codes codes;
    bool entered = false;  // Enter was typed
    bool judged = false;   // four bytes or more: Enter judges it
    bool inBase = false;
    bool allowed = false;
    AnswerKind answer = AnswerKind::none;
    std::string answerText;  // as Enter submits it
    bool answerRight = false;
    bool answerEntered = false;
    double answerEnterAt = 0;
    int gained = 0;  // points the ledger saw go to the player
    // Stays -1 until onRest sees the accepted word's letters all paid, then follows
    // game.answerBonus until the bonus points start to arrive.
    int offer = -1;  // the answer bonus on offer once the word's tiles were taken
};

// One attempt of the final: the keys, and what the rules make of them.
struct FinalAttempt {
    std::vector<int> keys;
    std::string word;
    Codes codes;
    // A label for say() and the notes, such as "column" or "not-a-word".
    const char* kind = "";
};

enum class FinalIntent { win, lose, exitButton };

struct FinalRecord {
    FinalIntent intent = FinalIntent::win;
    double start = 0;
    int finalist = 0;
    Money before{};
    std::vector<FinalAttempt> attempts;
    // Index of the next attempt to type; attempts[next - 1] is the one typed last.
    size_t next = 0;
    // The attempt typed last: the column it fits (-1: none), or that the
    // base does not know it, and when its Enter came.
    int expectColumn = -1;
    bool lastInBase = false;
    bool lastWaits = false;
    double lastEnterAt = 0;
    // Columns found when the last attempt was typed, the base for checkLastAttempt.
    int foundBefore = 0;
    // What the rules give, column by column in the order found.
    int expectGain = 0;      // to the finalist, net of the loss
    int expectMoved = 0;     // to the bank by the loss cell
    int expectRunning = 0;   // won since the start or the loss
    // What the ledger saw.
    int gainedSinceLoss = 0;
    int movingNow = 0;
    int moved = 0;
    bool exitClicked = false;
    bool gaveUp = false;  // the player stopped typing before the plan was done
};

// One simulated player for a whole run. Its state lives in the fields at the end and is only
// touched from the scripted callbacks and from play().
class RandomRun {
public:
    explicit RandomRun(const RandomRunOptions& options) : options_(options), rng_(options.seed) {}

    // The bank file is read before the game loads it, and the new-words log is removed so that at
    // exit it should hold exactly this run's unknown words. The callbacks are registered before
    // runGame and cleared after it returns; runGame blocks until the program ends.
    RandomRunReport play() {
        report_.seed = options_.seed;
        bankFile_ = bankPath();
        std::remove(dataPlaces.newWordsLog.c_str());
        const std::string startText = readFile(bankFile_);
        startBank_ = bankInFile(startText);
        report_.bankAtStart = startBank_;

        freshGame(options_.timeLimit);
        scripted::seedRandom(options_.seed);
        // Frames are drawn blind for the whole run; noticeRound lifts this for the look round and
        // onRest restores it when the look ends.
        scripted::drawBlindUntil(1e12);
        // Some desktops have no full screen to give: F11 then keeps the
        // game in a window.
        noFullScreen_ = chance(0.3);
        scripted::refuseFullScreen(noFullScreen_);
        scripted::onRest([this](double at) { onRest(at); });
        scripted::onKeyQueueOpen([this](double at) { onTurnOpen(at); });
        scripted::onFlip([this](ALLEGRO_BITMAP* screen, long frame, double at) { lookAtFrame(screen, frame, at); });
        report_.exitStatus = runGame();
        scripted::onFlip(nullptr);
        scripted::onRest(nullptr);
        scripted::onKeyQueueOpen(nullptr);

        const double end = scripted::clock();
        // A last ledger pass catches money that changed after the final rest.
        checkMoney(end);
        // The program may end in phaseQuit on the result screen before any rest settled the
        // result.
        if (stage_ == Stage::result && game.gamePhase == phaseQuit) resultSettled(end);
        // The game still under way is recorded with the money as it stands now.
        if (stage_ != Stage::starting) finishGame(end, moneyNow());
        report_.virtualSeconds = end;
        report_.frames = scripted::frameCount();
        report_.timedOut = scripted::timedOut();
        report_.bankAtEnd = game.bankAmount;
        if (report_.timedOut) fault(end, "the run did not end within %.0f virtual seconds", options_.timeLimit);
        if (report_.exitStatus != 0) fault(end, "the program ended with status %d", report_.exitStatus);
        if (stage_ == Stage::starting) fault(end, "the game never loaded its data");
        const std::string file = readFile(bankFile_);
        // At exit the bank file must be exactly the text bankFileText gives for the game's bank.
        if (file != bankFileText(game.bankAmount))
            fault(end, "the bank file holds \"%s\" at exit, the game's bank is %d", file.c_str(), game.bankAmount);
        // The picture crosses the display switch in memory: no file for it.
        if (fileExists("pic.png")) fault(end, "pic.png was written");
        // The expected log has one unknown word per line, in the order the turns ended.
        std::string logged;
        for (const std::string& w : unknownWords_) logged += w + "\n";
        const std::string log = readFile(dataPlaces.newWordsLog);
        if (log != logged)
            fault(end, "%s holds %zu bytes, not the %zu words the base did not know", dataPlaces.newWordsLog.c_str(), log.size(),
                  unknownWords_.size());
        return report_;
    }

private:
    // --- faults and randomness ---------------------------------------------

    void fault(double at, const char* format, ...) {
        // The message is cut to what fits in 512 bytes. Only the first 50 faults are kept in the
        // report, but each one is printed when verbose and may close the run.
        char what[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(what, sizeof what, format, args);
        va_end(args);
        char line[640];
        // The game number is the count of games already recorded plus one.
        std::snprintf(line, sizeof line, "t=%.2f game %zu round %d: %s", at, report_.games.size() + 1,
                      game.roundNumber, what);
        if (report_.faults.size() < 50) report_.faults.push_back(line);
        if (options_.verbose) std::fprintf(stderr, "FAULT %s\n", line);
        if (options_.stopAtFault) scripted::requestClose(at);
    }

    // The game waits for ever: a fault, and Escape ends the run.
    void stuck(double at, const char* what) {
        // Asks the scripted program to close at `at` whether or not stopAtFault is set.
        fault(at, "%s", what);
        scripted::requestClose(at);
    }

    void note(const std::string& what) { ++report_.seen[what]; }

    void say(const char* format, ...) {
        if (!options_.verbose) return;
        va_list args;
        va_start(args, format);
        // Each line is prefixed with the seed and the current virtual clock.
        std::fprintf(stderr, "[seed %u t=%.2f] ", options_.seed, scripted::clock());
        std::vfprintf(stderr, format, args);
        std::fputc('\n', stderr);
        va_end(args);
    }

    // A value in [lo, hi) from the run's own generator, so the same seed gives the same plan.
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // For n of 0 or less this returns 0 without drawing from the generator.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <typename T>
    T pick(const std::vector<std::pair<T, double>>& weighted) {
        double total = 0;
        for (const auto& w : weighted) total += w.second;
        double x = uniform(0, total);
        for (const auto& w : weighted) {
            if (x < w.second) return w.first;
            x -= w.second;
        }
        return weighted.back().first;
    }

    // Types the characters one after another from `at`, each press 0.05 s,
    // with a player's uneven gaps; returns the moment after the last.
    double typeKeys(const std::vector<int>& keys, double at, double gapLo = 0.12, double gapHi = 0.4) {
        // Now and then a quick typist, whose presses overlap.
        if (chance(0.1)) {
            // Gaps this short are below the 0.05 s press, which gives overlapping presses.
            gapLo = 0.03;
            gapHi = 0.08;
            note("quick typing");
        }
        for (int c : keys) {
            // Each key is scheduled in advance, and the gap is added after it, so three keys with
            // gaps of 0.2 s return `at` plus 0.6.
            scripted::typeChar(c, at);
            at += uniform(gapLo, gapHi);
        }
        return at;
    }

    std::vector<int> keysOf(const Codes& codes, bool capitals = false) {
        std::vector<int> keys;
        // With capitals set, each letter is a capital with an independent chance of one half.
        for (int c : codes) keys.push_back(unicharOf(c, capitals && chance(0.5)));
        return keys;
    }

    void later(double at, std::function<void(double)> run, std::function<bool()> ready = nullptr) {
        // The task is tied to the stage current when it was added; runTasks discards it unrun once
        // the stage changes, timeouts included.
        tasks_.push_back({at, std::move(ready), std::move(run), stage_});
    }

    void runTasks(double now) {
        // A task may add tasks: run the due ones from a copy.
        std::vector<Task> due;
        for (auto it = tasks_.begin(); it != tasks_.end();) {
            // Tasks from an earlier stage are erased without running.
            if (it->stage != stage_) {
                it = tasks_.erase(it);
            } else if (it->at <= now && (!it->ready || it->ready())) {
                // Due tasks are moved out before any runs, because run may call later() and push
                // onto tasks_ during the scan.
                due.push_back(std::move(*it));
                it = tasks_.erase(it);
            } else {
                ++it;
            }
        }
        // A task added by one of these runs is tied to the present stage and fires at a later rest
        // at the earliest.
        for (Task& t : due) t.run(now);
    }

    // --- the word base, as the player knows it -----------------------------

    void learnBase() {
        // Runs once per run. baseSet_ gets every non-empty word, while baseCodes_ keeps only words
        // of game letters that are 4–13 bytes long, the ones a turn can pick.
        if (!baseSet_.empty()) return;
        for (int i = 0; i < game.wordCount && i < wordSlots; ++i) {
            const std::string& w = game.wordBase[i];
            if (w.empty()) continue;
            baseSet_.insert(w);
            const Codes codes = codesOfWord(w);
            if (codes.empty() || w.size() < 4 || w.size() > 13) continue;
            baseCodes_.push_back(codes);
        }
    }

    // Tests the word against the board as a multiset of letters; a word with two of one letter
    // needs at least two on the board.
    static bool fitsBoard(const Codes& codes, const int counts[letterCount]) {
        int need[letterCount] = {};
        for (int c : codes)
            if (++need[c] > counts[c]) return false;
        return true;
    }

    // --- the ledger: every change of money, frame by frame ------------------

    void checkMoney(double at) {
        // Differences against last_, the money seen at the previous look; changed counts the
        // players whose score moved.
        const Money m = moneyNow();
        int ds[mostPlayers];
        int changed = 0;
        for (int i = 0; i < game.playerCount; ++i) {
            ds[i] = m.scores[i] - last_.scores[i];
            if (ds[i] != 0) ++changed;
        }
        const int db = m.bank - last_.bank;
        // Cells emptied since the last look, and their values.
        std::vector<int> emptied;
        for (int i = 0; i < boardCells; ++i)
            if (lastBoard_[i] < firstEmptyCode && game.boardLetters[i] >= firstEmptyCode) emptied.push_back(i);
        // The board snapshot is taken on every call, so each emptied cell is seen exactly once.
        std::copy(game.boardLetters, game.boardLetters + boardCells, lastBoard_);

        // Loss cells are checked before the early return, since a loss cell can empty in a rest
        // where no money moves.
        if (moneyStage_ == Stage::finalTurn) checkLossCells(at, emptied);
        if (changed == 0 && db == 0) return;
        const Money before = last_;
        const std::string was = show(last_);
        const std::string is = show(m);
        // last_ is updated before judging, so each change is judged exactly once even when it
        // faults.
        last_ = m;

        switch (moneyStage_) {
        case Stage::turn: {
            const int p = turn_.player;
            // One rest may show at most one point, going only to the turn's player. gained counts
            // those points for the letter total and for the bonus.
            if (db == 0 && changed == 1 && p >= 0 && p < game.playerCount && ds[p] == 1) {
                ++turn_.gained;
                return;
            }
            fault(at, "in a turn of player %d money moved from %s to %s; a turn gives its player one point at a time",
                  p, was.c_str(), is.c_str());
            return;
        }
        case Stage::finalTurn: {
            const int f = final_.finalist;
            // One point from the finalist to the bank is the loss cell at work; movingNow collects
            // those points until the loss cell empties.
            if (changed == 1 && ds[f] == -1 && db == 1) {
                ++final_.movingNow;
                return;
            }
            if (changed == 1 && db == 0 && ds[f] > 0) {
                const int v = ds[f];
                // A scoring cell must be the single cell emptied in the same rest, and its
                // finalValues entry must equal the gain.
                const bool fromCell = std::any_of(emptied.begin(), emptied.end(),
                                                  [v](int cell) { return game.finalValues[cell] == v; });
                if (fromCell && emptied.size() == 1) {
                    final_.gainedSinceLoss += v;
                    return;
                }
            }
            fault(at, "in the final money moved from %s to %s, which no cell scored or loss explains", was.c_str(),
                  is.c_str());
            return;
        }
        case Stage::result: {
            const int f = final_.finalist;
            // A won result pays from the bank to the finalist, any amount per rest, without taking
            // the bank below zero. A step larger than one is noted as a payout cut short.
            if (resultWon_ && changed == 1 && db < 0 && ds[f] == -db && m.bank >= 0) {
                if (db < -1) note("result: payout cut short");
                paidOut_ += -db;
                return;
            }
            // A lost final's negative bank goes to zero and no score moves.
            if (changed == 0 && m.bank == 0 && m.bank - db < 0) {
                note("result: debt cleared");
                return;
            }
            // After T every score goes to zero and the bank stays put; the money just before is
            // kept as the finished game's figures.
            if (newGameChosen_ && db == 0 && std::all_of(std::begin(m.scores), std::end(m.scores),
                                                         [](int score) { return score == 0; })) {
                endOfGameMoney_ = before;
                return;
            }
            fault(at, "on the result screen money moved from %s to %s", was.c_str(), is.c_str());
            return;
        }
        default:
            // Idle, over and starting allow no change of money at all.
            fault(at, "money moved between turns, from %s to %s", was.c_str(), is.c_str());
            return;
        }
    }

    // The loss cell takes exactly what the final won since its start (or
    // since an earlier loss), before the cell goes.
    void checkLossCells(double at, const std::vector<int>& emptied) {
        for (int cell : emptied) {
            // A finalValues entry of 0 marks a loss cell; emptying it closes the points that have
            // moved since the last loss.
            if (game.finalValues[cell] != 0) continue;
            if (final_.movingNow != final_.gainedSinceLoss)
                fault(at, "the loss cell %d moved %d to the bank; the final had won %d since its start or the last loss",
                      cell, final_.movingNow, final_.gainedSinceLoss);
            note(final_.movingNow > 0 ? "final: loss cell took points" : "final: loss cell with nothing to take");
            // moved totals every loss for the final, and finalEnded compares it when WYJSCIE ends
            // the final.
            final_.moved += final_.movingNow;
            final_.movingNow = 0;
            final_.gainedSinceLoss = 0;
        }
    }

    // --- each rest of the game ---------------------------------------------

    void onRest(double at) {
        // The options' meddle hook runs first at every rest, before anything here looks at the
        // game.
        if (options_.meddle) options_.meddle(at);
        if (stage_ == Stage::starting) {
            // The title is over and the data are loaded: the loop runs.
            if (game.wordCount <= 0) return;
            learnBase();
            last_ = moneyNow();
            std::copy(game.boardLetters, game.boardLetters + boardCells, lastBoard_);
            // The bank the game loaded must equal the one read from its file before the run began.
            if (game.bankAmount != startBank_)
                fault(at, "the game started with a bank of %d; its file said %d", game.bankAmount, startBank_);
            startGame(at);
            return;
        }
        checkMoney(at);
        // This holds from the first rest at which the accepted word's letters are all paid until
        // bonus points push gained higher, so offer is the bonus on show just before payment.
        if (stage_ == Stage::turn && turn_.judged && turn_.inBase && turn_.allowed &&
            turn_.gained == static_cast<int>(turn_.codes.size()))
            turn_.offer = game.answerBonus;
        noticeRound(at);
        // The count of closed key queues rising means a turn has returned.
        if (scripted::keyQueuesClosed() > closedSeen_) {
            closedSeen_ = scripted::keyQueuesClosed();
            turnClosed(at);
        }
        // After T, a new game shows as the normal phase at round 0.
        if (stage_ == Stage::result && newGameChosen_ && game.gamePhase == phaseNormal && game.roundNumber == 0)
            newGameStarted(at);
        // After N, phaseQuit closes the result and the run.
        if (stage_ == Stage::result && !newGameChosen_ && game.gamePhase == phaseQuit) {
            resultSettled(at);
            stage_ = Stage::over;
            moneyStage_ = Stage::over;
        }
        // The look period is over: back to blind drawing and no claim about the last frame.
        if (lookUntil_ > 0 && at >= lookUntil_) {
            scripted::drawBlindUntil(1e12);
            scripted::showLastFrame(false);
            lookUntil_ = 0;
        }
        runTasks(at);
    }

    void noticeRound(double at) {
        // Acts only when the round number differs from the one last seen.
        if (game.roundNumber == roundSeen_) return;
        const int previous = roundSeen_;
        roundSeen_ = game.roundNumber;
        if (game.roundNumber == 0) return;  // a new game
        // The round just left must be marked answered exactly when a right answer ended it.
        if (previous >= 1 && previous <= normalRounds) {
            const RoundMark expected = roundGuessed_ ? markAnswered : markUnanswered;
            if (game.roundStatus[previous] != expected)
                fault(at, "round %d is marked %d; it ended %s", previous, game.roundStatus[previous],
                      roundGuessed_ ? "with its answer" : "without an answer");
        }
        if (game.roundNumber <= normalRounds) ++figures_.rounds;
        // Baseline for checkBonus: the clock time at which this round's number was first seen,
        // with no turns counted yet.
        roundDealtAt_ = at;
        roundTurns_ = 0;
        roundGuessed_ = false;
        roundClockPaused_ = false;
        // In the one round picked by startGame, real frames are drawn and checked for lookSeconds.
        if (game.roundNumber == lookRound_ && options_.lookSeconds > 0) {
            scripted::drawBlindUntil(at);
            lookUntil_ = at + options_.lookSeconds;
            // The frame under way was begun on the blind stand-in.
            lookFromFrame_ = scripted::frameCount() + 2;
            // A display that says it still shows its last frame, so that
            // frames that would look the same are skipped, or one that
            // cannot tell, where every frame is drawn.
            scripted::showLastFrame(chance(0.5));
        }
    }

    // Every frame is drawn whole: a flip need not keep the last one, and
    // the scripted screen comes back magenta after each. The screen's edges
    // lie outside every panel and band, so each screen draws them.
    void lookAtFrame(ALLEGRO_BITMAP* screen, long frame, double at) {
        if (lookUntil_ <= 0 || frame < lookFromFrame_ || at >= lookUntil_ || !screen || lookFaulted_) return;
        note("frames looked at");
        // Eight points one pixel in from the edges, the corners and the midpoints of each edge,
        // skipping the centre; magenta at any of them means the frame left that spot undrawn.
        const int xs[] = {1, 511, 1022};
        const int ys[] = {1, 383, 766};
        for (int x : xs) {
            for (int y : ys) {
                if (x == 511 && y == 383) continue;
                unsigned char r, g, b;
                al_unmap_rgb(al_get_pixel(screen, x, y), &r, &g, &b);
                if (r == 255 && g == 0 && b == 255) {
                    fault(at, "frame %ld was flipped with (%d, %d) not drawn", frame, x, y);
                    lookFaulted_ = true;  // once is enough
                    return;
                }
            }
        }
    }

    // --- between turns -------------------------------------------------------

    void startGame(double at) {
        stage_ = Stage::idle;
        moneyStage_ = Stage::idle;
        figures_ = GameFigures();
        figures_.bankAtStart = game.bankAmount;
        gameStart_ = at;
        // The look round is chosen anew for each game, between 1 and finalRound.
        lookRound_ = 1 + below(finalRound);
        // Starting from the current round number, so noticeRound waits for the first deal.
        roundSeen_ = game.roundNumber;
        betweenTurns(at);
    }

    // The player's pause before the next Space: sometimes a help screen held
    // with the mouse, sometimes F11.
    void betweenTurns(double at) {
        // The pause before Space lasts 0.05–2.5 s, with a help screen 6% of the time and F11 1.5%
        // of the time.
        double t = at + uniform(0.05, 2.5);
        if (chance(0.06)) {
            const int button = 1 + below(2);
            const ScreenRect b = sideButtonHit(button);
            // The click lands inside the button with a 5-pixel margin on each side.
            const int x = b.x + 5 + below(b.w - 10);
            const int y = b.y + 5 + below(b.h - 10);
            const double hold = uniform(0.05, 4.0);
            // Move, press 0.1 s later, release after the hold, then move away so the help closes.
            scripted::mouseAt(x, y, 0, t);
            scripted::mouseAt(x, y, 1, t + 0.1);
            scripted::mouseAt(x, y, 0, t + 0.1 + hold);
            scripted::mouseAt(40 + below(150), 600 + below(150), 0, t + 0.2 + hold);
            t += 0.3 + hold + uniform(0.05, 1.0);
            ++figures_.helpScreens;
            note(button == 1 ? "help: INFO held" : "help: OPIS GRY held");
            // A paused round clock makes checkBonus drop its lower bound to zero.
            roundClockPaused_ = true;
            say("help screen %d held %.2f s", button, hold);
        }
        // The display mode expected at the next turn follows from f11Pressed_ and noFullScreen_.
        if (chance(0.015)) {
            scripted::pressKey(ALLEGRO_KEY_F11, t);
            note(f11Pressed_ ? "F11 again" : noFullScreen_ ? "F11 with no full screen to give" : "F11");
            f11Pressed_ = true;
            roundClockPaused_ = true;
            t += uniform(0.1, 1.0);
            say("F11");
        }
        pressSpace(t);
    }

    // Space, and again if no turn has begun a while later (it came while a
    // round closed, for one).
    void pressSpace(double at, int tries = 0) {
        scripted::pressKey(ALLEGRO_KEY_SPACE, at);
        // Snapshot of the opened-queue count; if it is unchanged 9 s later, Space is pressed
        // again.
        const int opened = scripted::keyQueuesOpened();
        later(at + 9.0, [this, opened, tries](double now) {
            if (scripted::keyQueuesOpened() != opened) return;
            note("Space pressed again");
            // The check runs 13 times, 9 s apart, before the run is declared stuck, about 117 s in
            // all. A turn that opens changes the stage and clears the task.
            if (tries >= 12)
                stuck(now, "Space has started no turn for two minutes");
            else
                pressSpace(now, tries + 1);
        });
    }

    // --- a turn begins -------------------------------------------------------

    void onTurnOpen(double at) {
        if (stage_ != Stage::idle) {
            fault(at, "a turn began while the player was not between turns");
            return;
        }
        // Drops every pending task, including the Space retry.
        tasks_.clear();
        // The bank file must match the bank at the start of each turn.
        if (game.bankAmount != bankInFile(readFile(bankFile_)))
            fault(at, "the bank file holds \"%s\" while the bank is %d", readFile(bankFile_).c_str(), game.bankAmount);
        // The window is expected unless F11 was pressed and a full screen could be had.
        const int mode = noFullScreen_ || !f11Pressed_ ? displayWindow : displayFullScreen;
        if (scripted::displayMode() != mode)
            fault(at, "the display is in mode %d; F11 was %spressed and a full screen %s be had",
                  scripted::displayMode(), f11Pressed_ ? "" : "not ", noFullScreen_ ? "could not" : "could");
        if (game.gamePhase == phaseFinal) {
            beginFinal(at);
        } else {
            beginNormalTurn(at);
        }
    }

    void beginNormalTurn(double at) {
        stage_ = Stage::turn;
        moneyStage_ = Stage::turn;
        ++figures_.turns;
        ++roundTurns_;
        turn_ = NormalTurn();
        NormalTurn& t = turn_;
        t.start = at;
        t.player = game.currentPlayer;
        t.before = moneyNow();
        t.missBefore = game.missCount;
        t.round = game.roundNumber;
        // A timeout tied to the turn stage; it goes with the turn.
        later(at + 120.0, [this](double now) { stuck(now, "a turn of a normal round has not ended in 120 s"); });
        std::copy(game.boardLetters, game.boardLetters + boardCells, t.board);
        int counts[letterCount] = {};
        int empty = 0;
        // Counts of each letter on the board. Cells holding an empty code or anything out of range
        // count as empty.
        for (TileCode c : t.board) {
            if (c < firstEmptyCode && c >= 0 && c < letterCount)
                ++counts[c];
            else
                ++empty;
        }
        t.nearlyEmpty = empty > 31;
        if (t.player < 0 || t.player > 2) fault(at, "a turn began with player %d", t.player);
        if (t.nearlyEmpty) {
            note("turn on a nearly empty board");
            t.kind = WordKind::nothing;
            say("turn of %d on a board of %d letters: nothing to type", t.player, boardCells - empty);
            return;
        }

        std::vector<int> allowed;
        for (size_t i = 0; i < baseCodes_.size(); ++i)
            if (fitsBoard(baseCodes_[i], counts)) allowed.push_back(static_cast<int>(i));
        std::vector<int> boardLetters;
        for (TileCode c : t.board)
            if (c < firstEmptyCode) boardLetters.push_back(c);

        // Weights of the kinds of word typed; allowed and corrected are offered only when some
        // base word fits the board, and they then make 64 of 100.
        std::vector<std::pair<WordKind, double>> kinds = {
            {WordKind::notInBase, 12}, {WordKind::notAllowed, 10}, {WordKind::nothing, 6},
            {WordKind::tooShort, 4},   {WordKind::tooLong, 4},
        };
        if (!allowed.empty()) {
            kinds.push_back({WordKind::allowed, 55});
            kinds.push_back({WordKind::corrected, 9});
        }
        t.kind = pick(kinds);

        std::vector<int> keys;
        auto randomLetters = [&](int n) {
            Codes c;
            // Drawn from the board's letters with repetition, so the result may need more copies
            // of a letter than the board holds.
            for (int i = 0; i < n; ++i) c.push_back(boardLetters[static_cast<size_t>(below(static_cast<int>(boardLetters.size())))]);
            return c;
        };
        switch (t.kind) {
        case WordKind::allowed:
            // A random base word that fits the board, with capitals in one turn in ten.
            keys = keysOf(baseCodes_[static_cast<size_t>(allowed[static_cast<size_t>(below(static_cast<int>(allowed.size())))])], chance(0.1));
            break;
        case WordKind::corrected: {
            // The word is cut at a random point. The head is typed, then 1–3 random letters,
            // sometimes a space (which TypedWord ignores), then as many erasures, then the rest of
            // the word.
            const Codes& word = baseCodes_[static_cast<size_t>(allowed[static_cast<size_t>(below(static_cast<int>(allowed.size())))])];
            const size_t cut = static_cast<size_t>(below(static_cast<int>(word.size())));
            Codes head(word.begin(), word.begin() + static_cast<long>(cut));
            keys = keysOf(head);
            const int wrong = 1 + below(3);
            for (int c : keysOf(randomLetters(wrong))) keys.push_back(c);
            if (chance(0.3)) keys.push_back(' ');
            for (int i = 0; i < wrong; ++i) keys.push_back(chance(0.5) ? 8 : 127);
            for (int c : keysOf(Codes(word.begin() + static_cast<long>(cut), word.end()))) keys.push_back(c);
            break;
        }
        case WordKind::notAllowed: {
            // A word of the base with a letter the board lacks.
            for (int tries = 0; tries < 60 && keys.empty(); ++tries) {
                const size_t i = static_cast<size_t>(below(static_cast<int>(baseCodes_.size())));
                if (!fitsBoard(baseCodes_[i], counts)) keys = keysOf(baseCodes_[i]);
            }
            if (keys.empty()) keys = keysOf(randomLetters(5));
            break;
        }
        case WordKind::notInBase:
            // Up to 20 tries of 4–8 board letters not in the base. If every try is in the base,
            // keys stay empty and the empty word ends as time up.
            for (int tries = 0; tries < 20; ++tries) {
                const Codes c = randomLetters(4 + below(5));
                if (!baseSet_.count(wordOf(c))) {
                    keys = keysOf(c);
                    break;
                }
            }
            break;
        case WordKind::tooShort:
            // One to three letters, usually under four bytes, so Enter does not judge them.
            keys = keysOf(randomLetters(1 + below(3)));
            // Three letters with a Polish one among them are four bytes:
            // those are judged; the model says which.
            break;
        case WordKind::tooLong:
            // 12–17 letters, which TypedWord cuts at 13 bytes, so the game judges only the letters
            // that fit.
            keys = keysOf(randomLetters(12 + below(6)));
            break;
        case WordKind::nothing:
            break;
        }

        // The model replays the keys the way the game's input should, and the checks work on that
        // result.
        TypedWord typed;
        for (int c : keys) typed.type(c);
        t.codes = typed.codes;
        t.word = wordOf(typed.codes);
        if (t.kind == WordKind::nothing) {
            say("turn of %d: nothing typed", t.player);
            return;
        }
        t.entered = true;
        // Under four bytes, Enter judges nothing and the turn runs out as time up.
        t.judged = typed.bytes >= 4;
        t.inBase = baseSet_.count(t.word) > 0;
        t.allowed = fitsBoard(t.codes, counts);
        keys.push_back('\r');
        // Typing begins 0.2–2.5 s after the turn opens.
        const double enterAt = typeKeys(keys, at + uniform(0.2, 2.5));
        say("turn of %d: %s \"%s\" (judged %d, in base %d, on board %d), Enter at %.2f", t.player, nameOf(t.kind),
            t.word.c_str(), t.judged, t.inBase, t.allowed, enterAt);
        // Only a word that is judged, in the base and fits the board gets its tiles taken and an
        // answer.
        if (!(t.judged && t.inBase && t.allowed)) return;
        // Keys while the word's tiles are marked change nothing: the word
        // stays as it was accepted.
        if (chance(0.15)) {
            std::vector<int> stray;
            // One to four stray keys, drawn from letters, Backspace, Enter and Space.
            for (int i = below(4); i >= 0; --i)
                stray.push_back(pick<int>({{unicharOf(below(letterCount), false), 3}, {8, 1}, {'\r', 1}, {' ', 1}}));
            // About 0.8 s of marking per letter. The stray keys start within that window after
            // Enter.
            const double marking = 0.8 * static_cast<double>(typed.codes.size());
            note("keys while tiles go");
            typeKeys(stray, enterAt + uniform(0.2, marking - 0.3), 0.1, 0.2);
        }
        planAnswer();
    }

    // The answer is typed once the word's tiles are all taken: its keys
    // would be lost while they go.
    void planAnswer() {
        NormalTurn& t = turn_;
        t.answer = pick<AnswerKind>({{AnswerKind::right, 22},
                                     {AnswerKind::rightWithCapitals, 5},
                                     {AnswerKind::rightWithSpaces, 5},
                                     {AnswerKind::wrong, 35},
                                     {AnswerKind::empty, 10},
                                     {AnswerKind::erased, 4},
                                     {AnswerKind::none, 10}});
        if (t.answer == AnswerKind::none) return;
        const int letters = static_cast<int>(t.codes.size());
        // At t.start the task is due at once, so only the gate counts: the player's score must
        // have risen by the word's letter count.
        later(
            t.start, [this](double now) { typeAnswer(now); },
            [this, letters] { return game.players[turn_.player].score >= turn_.before.scores[turn_.player] + letters; });
    }

    void typeAnswer(double now) {
        NormalTurn& t = turn_;
        // Fields 4 and 5 are the two answers the model counts as right.
        const std::string formA = game.pictureFields[4];
        const std::string formB = game.pictureFields[5];
        std::vector<int> keys;
        switch (t.answer) {
        case AnswerKind::right:
            keys = unicharsOf(chance(0.5) ? formA : formB);
            break;
        case AnswerKind::rightWithCapitals:
            for (int c : unicharsOf(formA)) {
                const int code = codeOfUnichar(c);
                keys.push_back(code >= 0 && chance(0.5) ? unicharOf(code, true) : c);
            }
            break;
        case AnswerKind::rightWithSpaces:
            // A leading space, every space doubled and a trailing space, all of which TypedAnswer
            // should fold away.
            keys.push_back(' ');
            for (int c : unicharsOf(formB)) {
                keys.push_back(c);
                if (c == ' ') keys.push_back(' ');
            }
            keys.push_back(' ');
            break;
        case AnswerKind::wrong: {
            const int n = 3 + below(10);
            // Three to twelve random letters with some spaces between them, sometimes with a
            // Backspace and a new last letter. answerRight still tests the result, in case it
            // matches.
            for (int i = 0; i < n; ++i) keys.push_back(i > 0 && chance(0.15) ? ' ' : unicharOf(below(letterCount), false));
            if (chance(0.3)) {
                keys.push_back(8);
                keys.push_back(unicharOf(below(letterCount), false));
            }
            break;
        }
        case AnswerKind::erased: {
            // The clock stands while an answer is typed and runs again once
            // it is all erased: the turn ends as time up.
            const int n = 1 + below(5);
            for (int i = 0; i < n; ++i) keys.push_back(unicharOf(below(letterCount), false));
            // Everything typed is erased and no Enter follows, so answerEntered stays false.
            for (int i = 0; i < n; ++i) keys.push_back(chance(0.5) ? 8 : 127);
            break;
        }
        case AnswerKind::empty:
        case AnswerKind::none:
            break;
        }
        TypedAnswer typed;
        for (int c : keys) typed.type(c);
        t.answerText = typed.submitted();
        t.answerRight = !t.answerText.empty() && (t.answerText == formA || t.answerText == formB);
        t.answerEntered = t.answer != AnswerKind::erased;
        if (t.answerEntered) keys.push_back('\r');
        // Typing starts 0.35–1.85 s after the gate opens; answerEnterAt is the moment after the
        // last key, which checkBonus uses.
        t.answerEnterAt = typeKeys(keys, now + 0.35 + uniform(0.0, 1.5), 0.12, 0.3);
        say("answer %s \"%s\" (right %d), Enter at %.2f", nameOf(t.answer), t.answerText.c_str(), t.answerRight,
            t.answerEnterAt);
    }

    // --- a turn has returned -----------------------------------------------

    void turnClosed(double at) {
        // A normal turn goes back to idle and plans the next Space; a final's stage is set by
        // finalEnded.
        if (stage_ == Stage::turn) {
            normalTurnEnded(at);
            stage_ = Stage::idle;
            moneyStage_ = Stage::idle;
            betweenTurns(at);
        } else if (stage_ == Stage::finalTurn) {
            finalEnded(at);
        } else {
            fault(at, "a turn returned that the player never saw begin");
        }
    }

    void normalTurnEnded(double at) {
        const NormalTurn& t = turn_;
        const Money m = moneyNow();
        int expectPoints = 0;
        int expectMiss = -1;
        bool passes = true;
        bool guessed = false;
        const char* outcome;
        // A nearly empty board sets the misses to 4 and the same player keeps the turn.
        if (t.nearlyEmpty) {
            outcome = "the board nearly empty";
            expectMiss = 4;
            passes = false;
        } else if (!t.entered || !t.judged) {
            outcome = "time up";
            expectMiss = t.missBefore + 1;
        } else if (!t.inBase) {
            outcome = "not in the base";
            expectMiss = t.missBefore + 1;
            // Each word the base did not know is expected in the new-words log, in this order.
            unknownWords_.push_back(t.word);
        } else if (!t.allowed) {
            outcome = "a letter not on the board";
            expectMiss = t.missBefore + 1;
        } else {
            ++figures_.wordsAccepted;
            expectPoints = static_cast<int>(t.codes.size());
            // An accepted word with no answer Enter sets the misses to 1 and passes the turn.
            if (!t.answerEntered) {
                outcome = "accepted, no answer";
                expectMiss = 1;
            } else if (t.answerRight) {
                // A right answer clears the misses and the same player goes on. A wrong answer
                // clears the misses and passes.
                outcome = "accepted, answer right";
                expectMiss = 0;
                passes = false;
                guessed = true;
            } else {
                outcome = "accepted, answer wrong";
                expectMiss = 0;
            }
        }
        say("turn ended: %s; %s", outcome, show(m).c_str());
        note(std::string("turn: ") + outcome);

        const int p = t.player;
        int bonus = 0;
        if (guessed) {
            // The bonus is whatever the ledger saw beyond the word's letters.
            bonus = t.gained - expectPoints;
            checkBonus(at, bonus);
            note("bonus " + std::to_string(bonus));
            ++figures_.answersRight;
            roundGuessed_ = true;
            if (game.roundStatus[t.round] != markAnswered)
                fault(at, "the answer was right and round %d is marked %d", t.round, game.roundStatus[t.round]);
        }
        for (int i = 0; i < game.playerCount; ++i) {
            const int expected = t.before.scores[i] + (i == p ? expectPoints + bonus : 0);
            if (m.scores[i] != expected)
                fault(at, "after a turn of player %d (%s, \"%s\") player %d has %d, the rules give %d", p, outcome,
                      t.word.c_str(), i, m.scores[i], expected);
        }
        if (m.bank != t.before.bank) fault(at, "a turn moved the bank from %d to %d", t.before.bank, m.bank);
        // Passing goes to the next player, wrapping after the last.
        const int expectPlayer = passes ? (p + 1) % game.playerCount : p;
        if (game.currentPlayer != expectPlayer)
            fault(at, "after %s the player is %d, the rules give %d", outcome, game.currentPlayer, expectPlayer);
        if (expectMiss >= 0 && game.missCount != expectMiss)
            fault(at, "after %s the misses in a row are %d, the rules give %d", outcome, game.missCount, expectMiss);
        // A miss count at missesClosingRound is counted as a round left unanswered.
        if (game.missCount >= missesClosingRound) ++figures_.roundsUnanswered;
    }

    // The bonus paid is the one on offer when the answer was typed, and the
    // offer follows how long the round has run. The round's clock starts
    // after the deal's reveal, stands while a help screen or the display
    // switch holds the loop, and counts at most one second a frame: in the
    // long frames of a word's marking it runs at no less than half speed.
    // display switch holds the loop and for a moment at each turn's start.
    void checkBonus(double at, int bonus) {
        // Time from the round's deal to the answer's Enter.
        const double elapsed = turn_.answerEnterAt - roundDealtAt_;
        // A turn's start loses the second begun, and the loop counts one at
        // once after the turn: each turn may shift the clock by a second.
        const int most = static_cast<int>(elapsed + 1.02 * roundTurns_) + 1;
        // Lower bound at half speed after the reveal and the per-turn losses. For the same case,
        // int((70 − 3.2 − 2.1) × 0.5) − 1 = 31, so the highest bonus allowed is 150.
        const int least = roundClockPaused_ ? 0 : static_cast<int>((elapsed - 3.2 - 1.05 * roundTurns_) * 0.5) - 1;
        const int high = bonusAfter(std::max(least, 1));
        const int low = bonusAfter(most);
        // Only the four step values of bonusAfter are possible.
        const bool known = bonus == 0 || bonus == 50 || bonus == 100 || bonus == 150;
        if (!known || bonus > high || bonus < low)
            fault(at, "a right answer %.1f s after the deal paid a bonus of %d; the rules give %d to %d", elapsed, bonus,
                  low, high);
        if (bonus != turn_.offer)
            fault(at, "a right answer paid a bonus of %d; %d was on offer", bonus, turn_.offer);
    }

    // --- the final -------------------------------------------------------------

    void beginFinal(double at) {
        stage_ = Stage::finalTurn;
        moneyStage_ = Stage::finalTurn;
        final_ = FinalRecord();
        FinalRecord& f = final_;
        f.start = at;
        f.finalist = game.currentPlayer;
        f.before = moneyNow();
        figures_.finalist = f.finalist;
        // The finalist must hold the top score. Ties pass, since only equality with the top score
        // is tested.
        int top = game.players[0].score;
        for (int p = 0; p < game.playerCount; ++p) top = std::max(top, game.players[p].score);
        if (f.finalist < 0 || f.finalist >= game.playerCount || game.players[f.finalist].score != top)
            fault(at, "the finalist is player %d with %s", f.finalist, show(moneyNow()).c_str());
        // Kept in range after a fault so later indexing of scores stays valid.
        if (f.finalist < 0 || f.finalist >= game.playerCount) f.finalist = 0;
        f.intent = pick<FinalIntent>({{FinalIntent::win, 55}, {FinalIntent::lose, 40}, {FinalIntent::exitButton, 5}});

        // The seven words as dealt, column k holding word k.
        std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
        std::shuffle(order.begin(), order.end(), rng_);
        // A final to win types all seven column words; any other intent types 0–6 of them.
        int count = f.intent == FinalIntent::win ? 7 : below(7);
        for (int i = 0; i < count; ++i) {
            while (chance(0.3)) f.attempts.push_back(distractor());
            const std::string& word = game.finalWords[order[static_cast<size_t>(i)]];
            FinalAttempt a;
            a.kind = "column";
            a.codes = codesOfWord(word);
            a.word = word;
            a.keys = keysOf(a.codes, chance(0.1));
            if (chance(0.15)) {
                // A slip, erased before Enter.
                std::vector<int> keys = keysOf(Codes(a.codes.begin(), a.codes.begin() + 2));
                keys.push_back(unicharOf(below(letterCount), false));
                keys.push_back(8);
                keys.push_back(8);
                keys.push_back(8);
                a.keys.insert(a.keys.begin(), keys.begin(), keys.end());
                a.kind = "column-corrected";
            }
            f.attempts.push_back(a);
        }
        if (f.intent != FinalIntent::win)
            while (chance(0.4)) f.attempts.push_back(distractor());
        say("final of player %d: %s, %zu attempts; words %s %s %s %s %s %s %s", f.finalist,
            f.intent == FinalIntent::win ? "to win" : f.intent == FinalIntent::lose ? "to lose" : "to leave",
            f.attempts.size(), game.finalWords[0].c_str(), game.finalWords[1].c_str(), game.finalWords[2].c_str(),
            game.finalWords[3].c_str(), game.finalWords[4].c_str(), game.finalWords[5].c_str(),
            game.finalWords[6].c_str());
        // The first attempt comes 0.3–2 s in; each attempt schedules the next one.
        later(at + uniform(0.3, 2.0), [this](double now) { nextAttempt(now); });
        later(at + 600.0, [this](double now) { stuck(now, "the final has not ended in 600 s"); });
    }

    FinalAttempt distractor() {
        FinalAttempt a;
        // Kind 0 is a base word (one in four), kind 1 is one of the seven final words (one in
        // four), and kinds 2 and 3 are five random letters.
        const int kind = below(4);
        if (kind == 0) {
            // A word of the base, five letters or four.
            for (int tries = 0; tries < 40 && a.codes.empty(); ++tries) {
                const size_t i = static_cast<size_t>(below(static_cast<int>(baseCodes_.size())));
                if (baseCodes_[i].size() == 4 || baseCodes_[i].size() == 5) a.codes = baseCodes_[i];
            }
            a.kind = "base-word";
        } else if (kind == 1) {
            // A found column's word again, or any of the seven.
            a.codes = codesOfWord(game.finalWords[below(boardColumns)]);
            a.kind = "final-word";
        } else {
            for (int i = 0; i < 5; ++i) a.codes.push_back(below(letterCount));
            a.kind = "not-a-word";
        }
        if (a.codes.empty()) {
            // The fallback when 40 tries found no base word of four or five letters.
            a.codes = {0, 1, 2, 3, 4};
            a.kind = "not-a-word";
        }
        a.word = wordOf(a.codes);
        a.keys = keysOf(a.codes);
        return a;
    }

    // The column the rules give for a word: the first, from the left, whose
    // letters still on the board are exactly the word's five.
    int columnFor(const Codes& codes) const {
        if (codes.size() != 5) return -1;
        for (int c = 0; c < boardColumns; ++c) {
            Codes column;
            // Cells are stored column by column as c * boardRows + r. Both sides are sorted, so
            // the column's order does not matter: "abcde" matches a column holding e, d, c, b, a.
            for (int r = 0; r < boardRows; ++r) column.push_back(game.boardLetters[c * boardRows + r]);
            Codes word = codes;
            std::sort(column.begin(), column.end());
            std::sort(word.begin(), word.end());
            if (column == word) return c;
        }
        return -1;
    }

    int columnsFound() const {
        // Columns whose columnFound entry is exactly 1.
        return static_cast<int>(std::count(game.columnFound, game.columnFound + boardColumns, 1));
    }

    // Whether the final is ready for the next word: the last one's column
    // has been turned and scored, or its pause is over.
    bool finalIdle() const {
        const FinalRecord& f = final_;
        const double now = scripted::clock();
        // A word that fits a column waits until every cell of that column is emptied; otherwise a
        // pause follows Enter, 1.6 s after a base word and 0.3 s after any other word.
        if (f.expectColumn >= 0) {
            for (int r = 0; r < boardRows; ++r)
                if (game.boardLetters[f.expectColumn * boardRows + r] < firstEmptyCode) return false;
            return now > f.lastEnterAt;
        }
        return now > f.lastEnterAt + (f.lastInBase ? 1.6 : 0.3);
    }

    // What the last word did.
    void checkLastAttempt(double now) {
        FinalRecord& f = final_;
        if (f.lastWaits) {
            // What the last word did.
            const int found = columnsFound();
            // A fitting word adds exactly one found column; any other word adds none.
            const int expected = f.foundBefore + (f.expectColumn >= 0 ? 1 : 0);
            if (found != expected)
                fault(now, "after \"%s\" in the final %d columns are found, the rules give %d",
                      f.attempts[f.next - 1].word.c_str(), found, expected);
            if (f.expectColumn >= 0 && game.foundFinalWords[f.expectColumn] != f.attempts[f.next - 1].word)
                fault(now, "column %d holds \"%s\" as found, the word typed was \"%s\"", f.expectColumn,
                      game.foundFinalWords[f.expectColumn].c_str(), f.attempts[f.next - 1].word.c_str());
            f.lastWaits = false;
        }
    }

    void nextAttempt(double now) {
        FinalRecord& f = final_;
        checkLastAttempt(now);
        // Far enough into the final's clock, the player stops, so that no
        // key reaches the result screen: a found column stands the clock.
        const double running = now - f.start - 4.0 * columnsFound();
        // WYJSCIE is clicked once the plan runs out, or on any step with a chance of one in four;
        // no further attempt is scheduled after it.
        if (f.intent == FinalIntent::exitButton && (f.next >= f.attempts.size() || chance(0.25))) {
            const ScreenRect b = sideButtonHit(3);
            scripted::mouseAt(b.x + 20, b.y + 10, 1, now + 0.2);
            scripted::mouseAt(b.x + 20, b.y + 10, 0, now + 0.4);
            f.exitClicked = true;
            note("final: WYJSCIE");
            say("WYJSCIE in the final");
            return;
        }
        if (chance(0.08)) {
            // The help buttons are greyed out in the final: holding one does
            // nothing, and the final goes on.
            const ScreenRect b = sideButtonHit(1 + below(2));
            const double hold = uniform(0.1, 1.0);
            scripted::mouseAt(b.x + 10, b.y + 10, 1, now + 0.05);
            scripted::mouseAt(b.x + 10, b.y + 10, 0, now + 0.05 + hold);
            scripted::mouseAt(60, 700, 0, now + 0.1 + hold);
            say("a help button held %.2f s in the final", hold);
            note("final: help button held");
        }
        // A plan cut off past 60 s marks gaveUp, which excuses a final lost on time.
        if (f.next < f.attempts.size() && running > 60) f.gaveUp = true;
        if (f.next >= f.attempts.size() || running > 60) return;
        const FinalAttempt& a = f.attempts[f.next++];
        f.foundBefore = columnsFound();
        f.lastInBase = baseSet_.count(a.word) > 0;
        // Only a base word can take a column; columnFor gives the first column from the left that
        // matches.
        f.expectColumn = f.lastInBase ? columnFor(a.codes) : -1;
        if (f.expectColumn >= 0) {
            // The rules' money for this column: its cells from the top.
            for (int r = 0; r < boardRows; ++r) {
                const int v = game.finalValues[f.expectColumn * boardRows + r];
                if (v > 0) {
                    f.expectGain += v;
                    f.expectRunning += v;
                } else {
                    f.expectGain -= f.expectRunning;
                    f.expectMoved += f.expectRunning;
                    f.expectRunning = 0;
                }
            }
        }
        std::vector<int> keys = a.keys;
        keys.push_back('\r');
        f.lastEnterAt = typeKeys(keys, now + uniform(0.15, 1.2), 0.12, 0.35);
        f.lastWaits = true;
        note(f.expectColumn >= 0 ? "final: word fits a column" : f.lastInBase ? "final: word fits no column"
                                                                                : "final: word not in the base");
        say("final word %s \"%s\" (in base %d, column %d), Enter at %.2f", a.kind, a.word.c_str(), f.lastInBase,
            f.expectColumn, f.lastEnterAt);
        // Gated on finalIdle, so the next word waits for this one's column or pause.
        later(now, [this](double t) { nextAttempt(t); }, [this] { return finalIdle(); });
    }

    void finalEnded(double at) {
        FinalRecord& f = final_;
        const Money m = moneyNow();
        // The last word is judged only if the game had time to settle it.
        if (f.lastWaits && finalIdle()) checkLastAttempt(at);
        // Pending attempts and the 600 s timeout go with the final.
        tasks_.clear();
        figures_.columnsFound = columnsFound();
        // Incomplete only when WYJSCIE was clicked and the phase is still phaseFinal.
        const bool complete = !f.exitClicked || game.gamePhase != phaseFinal;
        if (game.gamePhase == phaseFinalWon) {
            figures_.finalEnd = FinalEnd::won;
            if (figures_.columnsFound != boardColumns)
                fault(at, "the final counts as won with %d columns found", figures_.columnsFound);
        } else if (game.gamePhase == phaseFinalTimeUp) {
            figures_.finalEnd = FinalEnd::timeUp;
            if (f.intent == FinalIntent::win && !f.exitClicked && !f.gaveUp)
                fault(at, "the final's time ran out with %d columns found; all seven were typed in time",
                      figures_.columnsFound);
        } else {
            figures_.finalEnd = f.exitClicked ? FinalEnd::exitButton : FinalEnd::cutShort;
            if (!f.exitClicked) fault(at, "the final ended in phase %d without WYJSCIE", game.gamePhase);
        }
        // After WYJSCIE, only the ledger's moved total is compared; in every other case both gain
        // and bank follow the column model.
        if (complete || figures_.finalEnd == FinalEnd::exitButton) {
            const int gained = m.scores[f.finalist] - f.before.scores[f.finalist];
            const int moved = m.bank - f.before.bank;
            if (f.exitClicked ? moved != f.moved : (gained != f.expectGain || moved != f.expectMoved))
                fault(at, "the final gave the finalist %d and the bank %d; the columns found give %d and %d", gained,
                      moved, f.expectGain, f.expectMoved);
            for (int i = 0; i < game.playerCount; ++i)
                if (i != f.finalist && m.scores[i] != f.before.scores[i])
                    fault(at, "player %d's score moved in the final from %d to %d", i, f.before.scores[i], m.scores[i]);
        }
        say("final ended in phase %d with %d columns; %s", game.gamePhase, figures_.columnsFound, show(m).c_str());

        if (game.gamePhase == phaseFinalWon || game.gamePhase == phaseFinalTimeUp) {
            stage_ = Stage::result;
            moneyStage_ = Stage::result;
            resultWon_ = game.gamePhase == phaseFinalWon;
            paidOut_ = 0;
            bankAtFinalEnd_ = m.bank;
            newGameChosen_ = false;
            endOfGameMoney_ = m;
            // The result screen has written the bank as the final leaves it.
            settledBank_ = resultWon_ ? 0 : std::max(0, m.bank);
            const std::string file = readFile(bankFile_);
            if (file != bankFileText(settledBank_))
                fault(at, "as the result opens the bank file holds \"%s\"; the final leaves %d", file.c_str(),
                      settledBank_);
            chooseAtResult(at);
        } else {
            stage_ = Stage::over;
            moneyStage_ = Stage::over;
        }
    }

    // T for another game or N, soon, during a payout, or after a while.
    void chooseAtResult(double at) {
        // Another game is possible only while the games recorded plus this one stay under
        // maxGames, and then with a chance of one half.
        const bool another = static_cast<int>(report_.games.size()) + 1 < options_.maxGames && chance(0.5);
        // Usually soon, sometimes mid-payout, now and then after a long wait.
        const double delay = pick<double>({{uniform(1.7, 3.0), 5}, {uniform(1.7, 12.0), 3}, {uniform(10.0, 40.0), 1}});
        const double when = at + delay;
        scripted::pressKey(another ? ALLEGRO_KEY_T : ALLEGRO_KEY_N, when);
        newGameChosen_ = another;
        say("result: %s at %.2f", another ? "T" : "N", when);
        // Tied to the result stage: a new game or N changes the stage and drops this task before
        // it fires.
        later(when + 2.0, [this, another](double now) {
            stuck(now, another ? "T was pressed on the result screen and no new game began"
                               : "N was pressed on the result screen and the game goes on");
        });
    }

    // The result screen has paid a won final the whole bank, or left a lost
    // final's bank as it was (a debt cleared), whether the player waited
    // or cut the count short.
    void resultSettled(double at) {
        if (game.bankAmount != settledBank_)
            fault(at, "the result screen left a bank of %d; the final left %d to settle as %d", game.bankAmount,
                  bankAtFinalEnd_, settledBank_);
        // Only a won final is owed anything: its bank at the end of the final, floored at zero.
        const int owed = resultWon_ ? std::max(0, bankAtFinalEnd_) : 0;
        if (paidOut_ != owed) fault(at, "the result screen paid out %d; the final won %d", paidOut_, owed);
    }

    void newGameStarted(double at) {
        resultSettled(at);
        // Every score slot is checked, not only the players in play.
        const bool scored = std::any_of(std::begin(game.players), std::end(game.players),
                                        [](const Player& player) { return player.score != 0; });
        if (scored || game.currentPlayer != 0 || game.missCount != 0)
            fault(at, "a new game starts with %s, player %d and %d misses", show(moneyNow()).c_str(),
                  game.currentPlayer, game.missCount);
        figures_.newGameChosen = true;
        note("new game");
        // The figures use the money from just before the reset, kept by the ledger.
        finishGame(at, endOfGameMoney_);
        startGame(at);
    }

    void finishGame(double at, const Money& m) {
        // The game's length on the virtual clock, from its first rest.
        figures_.virtualSeconds = at - gameStart_;
        for (int i = 0; i < game.playerCount; ++i) figures_.scores[i] = m.scores[i];
        figures_.bankAtEnd = m.bank;
        report_.games.push_back(figures_);
    }

    // --- state -----------------------------------------------------------------

    RandomRunOptions options_;
    // Seeded from options.seed in the constructor; every random choice here draws from it.
    std::mt19937 rng_;
    RandomRunReport report_;
    std::string bankFile_;
    int startBank_ = 0;

    Stage stage_ = Stage::starting;
    // The stage whose money rules apply to changes seen at the next rest:
    // a turn's last change shows only after it returned.
    Stage moneyStage_ = Stage::starting;
    std::vector<Task> tasks_;
    Money last_{};
    TileCode lastBoard_[boardCells] = {};
    // Closed key queues already handled; onRest handles a new one when the count rises.
    int closedSeen_ = 0;

    std::vector<Codes> baseCodes_;
    std::unordered_set<std::string> baseSet_;
    std::vector<std::string> unknownWords_;

    GameFigures figures_;
    double gameStart_ = 0;
    Money endOfGameMoney_{};
    // Round number last seen, for noticeRound's change test.
    int roundSeen_ = 0;
    double roundDealtAt_ = 0;
    int roundTurns_ = 0;
    bool roundGuessed_ = false;
    bool roundClockPaused_ = false;
    // The round whose frames are looked at; 0 until startGame picks one.
    int lookRound_ = 0;
    // End of the look period on the virtual clock; 0 when no look is under way.
    double lookUntil_ = 0;
    // The first frame drawn for real in the look round.
    long lookFromFrame_ = 0;
    bool lookFaulted_ = false;
    bool f11Pressed_ = false;
    bool noFullScreen_ = false;

    NormalTurn turn_;
    FinalRecord final_;
    bool resultWon_ = false;
    bool newGameChosen_ = false;
    // The bank the result screen should leave, set as the final ends.
    int settledBank_ = 0;
    // Total the ledger saw paid from the bank to the finalist on the result screen.
    int paidOut_ = 0;
    int bankAtFinalEnd_ = 0;
};

// Labels for describe().
const char* nameOf(FinalEnd end) {
    switch (end) {
    case FinalEnd::notReached: return "not reached";
    case FinalEnd::won: return "won";
    case FinalEnd::timeUp: return "lost on time";
    case FinalEnd::exitButton: return "left by WYJSCIE";
    case FinalEnd::cutShort: return "cut short";
    }
    return "?";
}

}  // namespace

// The file text for a bank amount, the prefix "123 " then the number; 40 gives "123 40".
std::string bankFileText(int amount) { return "123 " + std::to_string(amount); }

// Starts at 0, which is returned when parseBankValue does not write the amount.
int bankInFile(const std::string& content) {
    int amount = 0;
    parseBankValue(content, &amount);
    return amount;
}

std::string RandomRunReport::describe() const {
    std::ostringstream out;
    // One line per recorded game.
    for (size_t g = 0; g < games.size(); ++g) {
        const GameFigures& f = games[g];
        out << "seed " << seed << " game " << g + 1 << ": " << f.rounds << " rounds, " << f.turns << " turns, "
            << f.wordsAccepted << " words taken, " << f.answersRight << " answers right, " << f.roundsUnanswered
            << " rounds unanswered, " << f.helpScreens << " help screens; final of player " << f.finalist << " "
            << nameOf(f.finalEnd) << " with " << f.columnsFound << " columns; scores ";
        // Uses the current game's playerCount for every recorded game.
        for (int p = 0; p < game.playerCount; ++p) out << (p ? "/" : "") << f.scores[p];
        out << ", bank " << f.bankAtStart << " -> " << f.bankAtEnd << "; "
            << static_cast<int>(f.virtualSeconds) << " virtual s" << (f.newGameChosen ? "; T" : "") << "\n";
    }
    return out.str();
}

// Each call builds a fresh RandomRun, so no state passes from one run to the next.
RandomRunReport playRandomRun(const RandomRunOptions& options) {
    RandomRun run(options);
    return run.play();
}
