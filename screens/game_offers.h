#pragma once
// The offers the game keeps between visits, forgotten with the game they
// were made in (a load, a new game, a death): the shipyard's offer. The jobs
// on offer are the campaign's and the job board's, which the session clears
// itself; the store keeps no stock between visits yet.

#include "screens/game_session_ports.h"

namespace vantorex {

class TGame_Offers final : public TGame_Offers_Port {
public:
    void Clear_Store_Offers() override {}
    void Clear_Shipyard_Offers() override;
    void Clear_Job_Offers() override {}
};

}  // namespace vantorex
