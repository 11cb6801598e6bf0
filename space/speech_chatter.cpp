/*
 * Turns each ship into the few facts a speech row reads, then hands both ships, the colour, the
 * friend flag, the campaign and the speaker's generator to the table's text chooser and answers
 * its result.
 */
#include "space/speech_chatter.h"

#include "space/ship.h"
#include "space/simulation_context.h"

namespace vantorex {

TSpeech_Ship Speech_Ship_Of(const TShip& ship) {
    TSpeech_Ship speech;
    speech.Ship_Name = ship.Get_Ship_Name();
    // Entry 2 of the class texts is taken as the descriptive class name.
    speech.Class_Name = ship.Fields().Class_Texts[2];
    speech.Race_Name = ship.Fields().Race_Name;
    speech.Category = static_cast<Space_Object_Category>(ship.Get_Category());
    speech.Is_Player_Ship = ship.Is_Player_Ship();
    return speech;
}

bool TSpeech_Table_Chatter::Speak(Speech_Situation situation, const TShip& speaker, std::uint32_t colour,
                                  bool is_friend, const TShip& addressed) {
    const TSpeech_Ship from = Speech_Ship_Of(speaker);
    const TSpeech_Ship to = Speech_Ship_Of(addressed);
    // The simulation's own generator, so a replay says the same lines.
    const TSimulation_Context* context = speaker.Context();
    // A speaker without a context passes no generator to the chooser.
    return Choose_Speech_Text(table_, situation, &from, colour, is_friend, &to, &campaign_,
                              context ? context->Random : nullptr);
}

}  // namespace vantorex
