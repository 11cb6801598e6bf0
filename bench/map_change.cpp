// The change of star system in a career of the sample campaign, into and out
// of its largest system (the one whose map file holds the most objects),
// against a raw copy of the files it touches: the map file of the system
// left, the one of the system entered and the files of slot 10. "ratio"
// compares with a plain copy of those files; "ratio_durable" with the same
// copy flushed to the disk file by file, so that the atomic writer's flushes
// show apart from the rest of the work.
//
// The player-seen time runs the game session the way play does: the ship at
// the link, frames of 20 ms until the warp-out flash has ended and the new
// system is in. A frame that takes longer than 20 ms holds the screen that
// long. The system graphics' reload is a port with no headless body yet; it
// is not in the figure.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "raw_copy.h"
#include "campaign/game_assembly.h"
#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "foundation/path_settings.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "screens/map_change.h"
#include "space/ship.h"

namespace {

using namespace vantorex;
namespace fs = std::filesystem;
using namespace vantorex::bench;

class TQuiet_Screens : public TSession_Screens_Port {
public:
    void Show_Progress(std::string_view, int) override {}
    bool Is_Dialog_Open() const override { return false; }
    void Every_Frame(int) override {}
    void Fade_HUD_Messages() override {}
    void Add_HUD_Message(const std::string&, std::uint32_t) override {}
    void Set_Announcement(const std::string&, std::uint32_t) override {}
    void Show_Error(const std::string& text) override { Errors.push_back(text); }
    void Close_Progress() override {}
    void Show_Main_Buttons() override {}
    void Stop_Music() override {}
    void Play_Music(const std::string&) override {}
    void Follow_Player_Ship(std::uint16_t) override {}
    void Reload_System_Graphics() override {}
    std::vector<std::string> Errors;
};

const TCampaign_Map_Connection* Link_To(const TCampaign& campaign, int from, int to) {
    const TCampaign_Map* map = campaign.Get_Campaign_Map(from);
    for (int i = 1; map && i <= map->Connection_Count(); ++i)
        if (const TCampaign_Map_Connection* link = map->Connections.Get(i); link->Destination_Map_Number == to)
            return link;
    return nullptr;
}

// A new career of the sample campaign in a scratch user folder, with the
// largest system and a neighbour linked to it picked out.
struct Sample_Career {
    Sample_Career()
        : user(fs::temp_directory_path() / ("vantorex_bench_map_change_" + std::to_string(::getpid()))),
          paths((fs::remove_all(user), fs::create_directories(user),
                 TPath_Settings(fs::path(VANTOREX_SOURCE_DIR) / "content", user))),
          game(5),
          live(game, paths, &screens) {
        TGame_Session_Setup setup;
        setup.Live = &live;
        setup.Paths = &paths;
        setup.Screens = &screens;
        setup.Clock = [this] { return now; };
        session = std::make_unique<TGame_Session>(setup);
        std::vector<std::string> errors;
        if (!session->Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
            throw std::runtime_error(errors.empty() ? "no career" : errors.front());
        Pick_Systems();
    }
    ~Sample_Career() {
        session.reset();
        fs::remove_all(user);
    }

    TGame_State& State() { return *live.State(); }
    fs::path Folder() const { return Game_Folder(paths); }
    fs::path Autosave() const { return Slot_Folder(paths, kAutosave_Slot); }

    void Pick_Systems() {
        TCampaign& campaign = State().Campaign;
        std::size_t most = 0;
        for (int n = 1; n <= campaign.Map_Count(); ++n) {
            TSpace_Object_List list(game.Context());
            TShip_Component_List registry;
            const fs::path file = Folder() / Map_File_Name(n);
            if (n == campaign.Current_Location.Map_Number || !fs::exists(file)) continue;
            Load_Map_File(file, list, registry);
            const std::size_t count = static_cast<std::size_t>(list.Count());
            if (count > most) most = count, largest = n, largest_objects = count;
        }
        for (int n = 1; n <= campaign.Map_Count() && !neighbour; ++n)
            if (n != largest && Link_To(campaign, n, largest)) neighbour = n;
        if (!largest || !neighbour) throw std::runtime_error("no largest system with a link into it");
    }

    TMap_Change_Result Move(int to) {
        TMap_Change_Setup setup;
        setup.Game_Folder = Folder();
        setup.Autosave_Folder = Autosave();
        setup.Hand = &session->Hand();
        setup.Screens = &screens;
        setup.Populate = [this](bool aged) { live.Populate_Current_System(aged); };
        TWarp_Destination destination;
        destination.Map_Number = to;
        const int from = State().Campaign.Current_Location.Map_Number;
        if (const TCampaign_Map_Connection* link = Link_To(State().Campaign, from, to))
            destination.Arrival = {static_cast<float>(link->First_X), static_cast<float>(link->First_Y),
                                   static_cast<float>(link->First_Z)};
        TMap_Change_Result result = Move_Player_To_New_Map(State(), setup, destination);
        if (!result.Moved || !result.Autosaved) throw std::runtime_error("map change failed: " + result.Error);
        return result;
    }

    fs::path user;
    TPath_Settings paths;
    TLive_Game game;
    TQuiet_Screens screens;
    TLive_Game_Adapter live;
    std::unique_ptr<TGame_Session> session;
    std::uint32_t now = 1000;
    int largest = 0, neighbour = 0;
    std::size_t largest_objects = 0;
};

// The files one change touches: the map file written, the one read, slot 10.
void Raw_Copy(const fs::path& game_folder, int left, int entered, const fs::path& slot, const fs::path& to,
              bool durable) {
    Raw_Copy_Folder(slot, to / "slot", durable);
    Raw_Copy_File(game_folder / Map_File_Name(left), to / "left.map", durable);
    Raw_Copy_File(game_folder / Map_File_Name(entered), to / "entered.map", durable);
    if (durable) Sync_Path(to, O_RDONLY | O_DIRECTORY);
}

// One iteration: into the largest system from its neighbour and back out.
void BM_Map_Change_Largest_System(benchmark::State& state) {
    Sample_Career career;
    career.Move(career.neighbour);
    const fs::path raw = career.user / "raw";
    TRaw_Copy_Comparison timing;
    double into_seconds = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (const int to : {career.largest, career.neighbour}) {
            const int from = career.State().Campaign.Current_Location.Map_Number;
            const double took = timing.Time([&] { career.Move(to); }, [&](bool durable) {
                Raw_Copy(career.Folder(), from, to, career.Autosave(), raw, durable);
            });
            iteration += took;
            if (to == career.largest) into_seconds += took;
        }
        state.SetIterationTime(iteration);
    }
    const double n = static_cast<double>(state.iterations());
    timing.Report(state);
    state.counters["into_ms"] = n > 0 ? 1000 * into_seconds / n : 0;
    state.counters["objects"] = static_cast<double>(career.largest_objects);
}
BENCHMARK(BM_Map_Change_Largest_System)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the frame the ship reaches the link into the largest system to the
// frame the new system is ready to draw.
void BM_Warp_Player_Seen(benchmark::State& state) {
    Sample_Career career;
    career.Move(career.neighbour);
    double seen_seconds = 0, flash_ms = 0, change_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (career.State().Campaign.Current_Location.Map_Number != career.neighbour) career.Move(career.neighbour);
        TGame_State& game = career.State();
        const TCampaign_Map_Connection* link = Link_To(game.Campaign, career.neighbour, career.largest);
        auto* ship = dynamic_cast<TShip*>(game.Objects->Find_By_ID(game.Player_Ship_ID));
        ship->Fields().Warp_Value = 0;
        ship->Set_Position(link->Second_X, link->Second_Y, link->Second_Z);
        state.ResumeTiming();
        double seen = 0, longest = 0;
        int frames = 0;
        while (career.live.State()->Campaign.Current_Location.Map_Number != career.largest && frames < 1000) {
            career.now += 20;
            const auto start = Clock::now();
            career.session->Game_Tick(false);
            const double took = Seconds(Clock::now() - start);
            seen += std::max(took, 0.020);
            longest = std::max(longest, took);
            ++frames;
        }
        if (frames >= 1000) throw std::runtime_error("the warp never happened");
        seen_seconds += seen;
        flash_ms += 20.0 * frames;
        change_seconds += longest;
        state.SetIterationTime(seen);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["seen_ms"] = n > 0 ? 1000 * seen_seconds / n : 0;
    state.counters["flash_ms"] = n > 0 ? flash_ms / n : 0;
    state.counters["change_frame_ms"] = n > 0 ? 1000 * change_seconds / n : 0;
}
BENCHMARK(BM_Warp_Player_Seen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
