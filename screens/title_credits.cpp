// The lines of the title screen's credits.

#include "screens/title_start_menu.h"

namespace vantorex {

const std::vector<TCredit_Line>& Credit_Lines() {
    using L = TCredit_Line;
    // Built once on the first call and shared by every later caller; the empty headings are the
    // spacer lines between sections.
    static const std::vector<TCredit_Line> lines = {
        {L::Heading, "Vantorex"},
        {L::Name, "A game of trade, war and wandering among the stars"},
        {L::Small, "Vantorex for Linux"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Design"},
        {L::Name, "The Vantorex team"},
        {L::Small, "Systems, campaign and career"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Programming"},
        {L::Name, "The Vantorex team"},
        {L::Small, "Engine, simulation, screens and tools"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Artwork"},
        {L::Name, "Drawn by the game's own picture tools"},
        {L::Small, "Every picture made from numbers alone"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Sound Effects"},
        {L::Name, "Made by the game's own sound tools"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Music"},
        {L::Name, "The Vantorex theme"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Beta Testers"},
        {L::Name, "Everyone who flew the sample campaign"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Game Mascot"},
        {L::Name, "The little freighter that could"},
        {L::Heading, ""},
        {L::Heading, ""},
        {L::Heading, "Special Thanks"},
        {L::Name, "The makers of the free libraries and fonts"},
        {L::Small, "the game stands on"},
        {L::Small, "And you, for playing"},
    };
    // The reference stays valid for the rest of the run.
    return lines;
}

// Sums the credits' pixel height: 20 for each heading, spacers included, and 12 for each name or
// small line. The list above has 25 headings and 15 other lines, so 25 × 20 + 15 × 12 = 680.
int Credit_Lines_Height() {
    int height = 0;
    for (const TCredit_Line& line : Credit_Lines()) height += line.Kind_Of == TCredit_Line::Heading ? 20 : 12;
    return height;
}

}  // namespace vantorex
