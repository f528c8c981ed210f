// The rules and the information screens: a framed panel of text over the
// frozen game, up for as long as a mouse button is held.
#pragma once

#include "core/names.h"
#include "render/render.h"

#include <string>
#include <vector>

enum class HelpFont { bold28, bold20 };

// One line of a help panel, drawn from (x, y) with the given alignment.
struct HelpLine {
    float x;
    float y;
    HelpFont font;
    int r, g, b;
    int align;
    std::string text;
};

// The rules screen's lines.
const std::vector<HelpLine>& rulesLines();
// The information screen's lines, with the number of words in the base.
std::vector<HelpLine> infoLines(int words);

// Each shows its panel over the game screen drawn from the values given,
// frame after frame, and returns in the first frame whose poll of the mouse
// finds no button down. At least one frame is always shown.
void showRules(TurnMode turnMode, int roundSeconds, int turnTicks);
void showInfo(TurnMode turnMode, int roundSeconds, int turnTicks);

// One frame of each screen, as it shows it: the game and the panel over it.
void drawRulesFrame(TurnMode turnMode, int roundSeconds, int turnTicks);
void drawInfoFrame(TurnMode turnMode, int roundSeconds, int turnTicks);

enum class HelpPage { rules, info };

// The frame of a help screen, kept (KeptFrame) while the screen is up: the
// game stands still under the panel.
class KeptHelpFrame {
public:
    explicit KeptHelpFrame(HelpPage page) : page_(page) {}
    void draw(TurnMode turnMode, int roundSeconds, int turnTicks);
    // How many times the frame was drawn afresh.
    int drawnAfresh() const { return frame_.drawnAfresh(); }

private:
    HelpPage page_;
    KeptFrame frame_;
};
