#pragma once
// The running game as the player sees it at this moment, for the HUD and for
// scripted play's state lines. The main window knows it only through this
// summary; the game screens fill it from the game session.

#include <string>

namespace vantorex {

// Values not known yet stay empty or 0.
struct TGame_Session_Summary {
    std::string Campaign_Folder;
    std::string Map_Name;
    long long Stardate = 0;
    long long Credits = 0;
    std::string Ship_Name;
    double Hull = 0;
    double X = 0, Y = 0, Z = 0;
    int Target_ID = 0;
    int Objects = 0;
    // The player's ship's heading in degrees, 0 up to 360, anticlockwise.
    double Heading = 0;
    // The shots (bolts, torpedoes, beams) the player's ship has fired since
    // the game was started or loaded.
    long long Shots = 0;
};

}  // namespace vantorex
