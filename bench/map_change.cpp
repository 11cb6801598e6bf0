// The change of star system in a career of the sample campaign, into and out
// of its largest system (the one whose map file holds the most objects),
// against a raw copy of the files it touches: the map file of the system
// left, the one of the system entered and the files of slot 10. "ratio"
// compares with a plain copy of those files; "ratio_durable" with the same
// copy flushed to the disk file by file, so that the atomic writer's flushes
// show apart from the rest of the work. Both compare wall times (the flushes
// are waits, not work); "into_cpu_ms" is the processor time of the change
// into the largest system.
//
// The player-seen time runs the game session the way play does: the ship at
// the link, frames of 20 ms until the warp-out flash has ended and the new
// system is in. The change runs inside one tick, but it is not one frame on
// the screen: the progress box draws a whole frame at each percentage it is
// given (the graphics' loading only at each new one), so the screen is held
// by the longest stretch of work between two of those frames.
// "change_frame_cpu_ms" is that stretch in processor time, the figure the
// change is held to; "change_frame_wall_ms" the same stretch on the clock,
// which adds the waits for the disk's flushes. "change_cpu_ms" is the whole
// change, "change_frames" the frames the box drew in it, "change_flushes"
// the waits for the disk it made and "change_frame_flushes" the most of them
// in one stretch (what the clock of a slow disk adds). The first
// benchmark leaves the system's graphics out (its screens are a stand-in);
// the second loads them on a hidden device, as play does, and is skipped
// without a display.
//
// BM_Load_Autosave times the load of the slot the change autosaved.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device_frame.h"
#include "raw_copy.h"
#include "campaign/game_assembly.h"
#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "database/bitmap_effect.h"
#include "foundation/atomic_file.h"
#include "foundation/path_settings.h"
#include "platform/sdl_platform.h"
#include "scene/scene_mesh_port.h"
#include "scene/system_scene.h"
#include "screens/game_session.h"
#include "screens/game_session_live.h"
#include "screens/map_change.h"
#include "space/ship.h"

namespace {

using namespace vantorex;
namespace fs = std::filesystem;
using namespace vantorex::bench;

double Cpu_Seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The stretches of work between the frames the screen shows, in processor
// time and on the clock.
class TFrame_Stretches {
public:
    void Start() {
        cpu_ = Cpu_Seconds();
        wall_ = Clock::now();
        flushes_ = Disk_Flushes();
        longest_cpu_ = longest_wall_ = total_cpu_ = 0;
        frames_ = 0;
        most_flushes_ = 0;
    }
    // A frame is drawn here: the stretch before it ends.
    void Frame() {
        Close();
        ++frames_;
    }
    // The tick ends; the frame loop draws next.
    void Stop() { Close(); }

    double Longest_Cpu() const { return longest_cpu_; }
    double Longest_Wall() const { return longest_wall_; }
    double Total_Cpu() const { return total_cpu_; }
    int Frames() const { return frames_; }
    // The most waits for the disk in one stretch.
    std::uint64_t Most_Flushes() const { return most_flushes_; }

private:
    void Close() {
        const double cpu = Cpu_Seconds();
        const auto wall = Clock::now();
        longest_cpu_ = std::max(longest_cpu_, cpu - cpu_);
        longest_wall_ = std::max(longest_wall_, Seconds(wall - wall_));
        total_cpu_ += cpu - cpu_;
        cpu_ = cpu;
        wall_ = wall;
        const std::uint64_t flushes = Disk_Flushes();
        most_flushes_ = std::max(most_flushes_, flushes - flushes_);
        flushes_ = flushes;
    }
    double cpu_ = 0, longest_cpu_ = 0, longest_wall_ = 0, total_cpu_ = 0;
    Clock::time_point wall_{};
    int frames_ = 0;
    std::uint64_t flushes_ = 0, most_flushes_ = 0;
};

// The screens of the session without a window: each percentage given to the
// progress box is a frame drawn, and the system's graphics are loaded when a
// loader is attached.
class TQuiet_Screens : public TSession_Screens_Port {
public:
    void Show_Progress(std::string_view, int percent) override {
        Stretches.Frame();
        percent_ = percent;
    }
    void Show_Progress_Again() override { Stretches.Frame(); }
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
    void Reload_System_Graphics() override {
        if (!Graphics) return;
        // The graphics' own progress draws a frame at each new percentage.
        Graphics->Sources().Progress = [this](const std::string&, int percent) {
            if (percent != percent_ || percent == 0) Show_Progress({}, percent);
        };
        Graphics->Remove_All_Loaded_Graphics();
        Graphics->Load_Campaign_Map_Graphics();
        Graphics->Load_XFile_Texture_Graphics();
        Graphics->Load_Bitmap_Effect_Graphics();
        Graphics->Sources().Progress = {};
    }
    std::vector<std::string> Errors;
    TFrame_Stretches Stretches;
    TSystem_Graphics_Loader* Graphics = nullptr;

private:
    int percent_ = -1;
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
    // `bind` gives the game its display's ports before the career is made.
    explicit Sample_Career(TPreset_Model_Reader model_reader = {}, const std::function<void(TLive_Game&)>& bind = {})
        : user(fs::temp_directory_path() / ("vantorex_bench_map_change_" + std::to_string(::getpid()))),
          paths((fs::remove_all(user), fs::create_directories(user),
                 TPath_Settings(fs::path(VANTOREX_SOURCE_DIR) / "content", user))),
          game(5, std::move(model_reader)),
          live(game, paths, &screens) {
        if (bind) bind(game);
        TGame_Session_Setup setup;
        setup.Live = &live;
        setup.Paths = &paths;
        setup.Screens = &screens;
        setup.Save_Ports.Progress = &screens;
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
        setup.Save_Ports.Progress = &screens;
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
    double into_seconds = 0, into_cpu_seconds = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (const int to : {career.largest, career.neighbour}) {
            const int from = career.State().Campaign.Current_Location.Map_Number;
            double cpu = 0;
            const double took = timing.Time([&] {
                const double start = Cpu_Seconds();
                career.Move(to);
                cpu = Cpu_Seconds() - start;
            }, [&](bool durable) {
                Raw_Copy(career.Folder(), from, to, career.Autosave(), raw, durable);
            });
            iteration += took;
            if (to == career.largest) into_seconds += took, into_cpu_seconds += cpu;
        }
        state.SetIterationTime(iteration);
    }
    const double n = static_cast<double>(state.iterations());
    timing.Report(state);
    state.counters["into_ms"] = n > 0 ? 1000 * into_seconds / n : 0;
    state.counters["into_cpu_ms"] = n > 0 ? 1000 * into_cpu_seconds / n : 0;
    state.counters["objects"] = static_cast<double>(career.largest_objects);
}
BENCHMARK(BM_Map_Change_Largest_System)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the frame the ship reaches the link into the largest system to the
// frame the new system is ready to draw. The iteration's time is what the
// player waits: each frame at least its 20 ms, or the processor time of its
// work when that is longer.
void Warp_Player_Seen(benchmark::State& state, Sample_Career& career) {
    career.Move(career.neighbour);
    TFrame_Stretches& stretches = career.screens.Stretches;
    double seen_seconds = 0, flash_ms = 0, frame_cpu = 0, frame_wall = 0, change_cpu = 0, frames_drawn = 0,
           flushes = 0, frame_flushes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (career.State().Campaign.Current_Location.Map_Number != career.neighbour) career.Move(career.neighbour);
        TGame_State& game = career.State();
        const TCampaign_Map_Connection* link = Link_To(game.Campaign, career.neighbour, career.largest);
        auto* ship = dynamic_cast<TShip*>(game.Objects->Find_By_ID(game.Player_Ship_ID));
        ship->Fields().Warp_Value = 0;
        ship->Set_Position(link->Second_X, link->Second_Y, link->Second_Z);
        state.ResumeTiming();
        double seen = 0, longest_cpu = -1, longest_wall = 0, cpu = 0;
        int frames = 0, drawn = 0;
        std::uint64_t most_flushes = 0;
        const std::uint64_t flushes_before = Disk_Flushes();
        while (career.live.State()->Campaign.Current_Location.Map_Number != career.largest && frames < 1000) {
            career.now += 20;
            stretches.Start();
            career.session->Game_Tick(false);
            stretches.Stop();
            seen += std::max(stretches.Total_Cpu(), 0.020);
            if (stretches.Longest_Cpu() > longest_cpu) {
                longest_cpu = stretches.Longest_Cpu();
                longest_wall = stretches.Longest_Wall();
                cpu = stretches.Total_Cpu();
                drawn = stretches.Frames();
            }
            most_flushes = std::max(most_flushes, stretches.Most_Flushes());
            ++frames;
        }
        if (frames >= 1000) throw std::runtime_error("the warp never happened");
        flushes += static_cast<double>(Disk_Flushes() - flushes_before);
        frame_flushes += static_cast<double>(most_flushes);
        seen_seconds += seen;
        flash_ms += 20.0 * frames;
        frame_cpu += longest_cpu;
        frame_wall += longest_wall;
        change_cpu += cpu;
        frames_drawn += drawn;
        state.SetIterationTime(seen);
    }
    const double n = static_cast<double>(state.iterations());
    const auto mean_ms = [n](double seconds) { return n > 0 ? 1000 * seconds / n : 0; };
    state.counters["seen_ms"] = mean_ms(seen_seconds);
    state.counters["flash_ms"] = n > 0 ? flash_ms / n : 0;
    state.counters["change_frame_cpu_ms"] = mean_ms(frame_cpu);
    state.counters["change_frame_wall_ms"] = mean_ms(frame_wall);
    state.counters["change_cpu_ms"] = mean_ms(change_cpu);
    state.counters["change_frames"] = n > 0 ? frames_drawn / n : 0;
    state.counters["change_flushes"] = n > 0 ? flushes / n : 0;
    state.counters["change_frame_flushes"] = n > 0 ? frame_flushes / n : 0;
}

void BM_Warp_Player_Seen(benchmark::State& state) {
    Sample_Career career;
    Warp_Player_Seen(state, career);
}
BENCHMARK(BM_Warp_Player_Seen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the system's graphics loaded on a hidden device: the old
// system's textures let go, the backdrop, the campaign's AI script, the
// models' and the effects' textures read from their files again.
void BM_Warp_Player_Seen_With_Graphics(benchmark::State& state) {
    platform::Sdl_Platform sdl(true);
    if (!Has_Display(sdl, state)) return;
    TBench_Device device(sdl);
    if (!device.Start(state)) return;
    TBench_Display display(device);
    TSystem_Graphics_Sources sources;
    sources.File_Exists = [](const std::string& path) {
        std::error_code error;
        return fs::is_regular_file(path, error);
    };
    TSystem_Scene scene(display.display, sources);
    Sample_Career career(Display_Mesh_Reader(*device.dx), [&scene](TLive_Game& game) {
        TSimulation_Context& ports = game.Display_Ports();
        ports.Meshes = &scene.Meshes();
        ports.Textures = &scene.Textures();
        ports.Presets = &scene.Presets();
    });
    scene.Attach(*career.State().Objects, &career.State().Campaign);
    TSystem_Graphics_Loader& loader = scene.Loader();
    loader.Sources().Campaign_Images_Folder = career.paths.Campaign_Images_Folder_Path();
    loader.Sources().Images_Folder = career.paths.Images_Folder_Path();
    const TPath_Settings* paths = &career.paths;
    loader.Sources().Effect_Image_Path = [paths](const std::string& name) { return paths->Effect_Image_Path(name); };
    loader.Sources().Campaign_File_Path = [paths](const std::string& name) { return paths->Campaign_File_Path(name); };
    TLive_Game* game = &career.game;
    loader.Sources().Load_AI_Script = [game](const std::string& path, double scaling) {
        game->AI_Scripts().Load_AI_Script_File(path, scaling);
    };
    career.screens.Graphics = &loader;
    Warp_Player_Seen(state, career);
    scene.Detach();
}
BENCHMARK(BM_Warp_Player_Seen_With_Graphics)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resuming the game the change autosaved: slot 10 of the career read through
// the game's own load (the campaign's definitions, the campaign, the current
// system, and every other system's map read whole to refuse a damaged one),
// then copied into the game folder. "load_ms" is its clock time,
// "load_cpu_ms" its processor time, "maps" the systems' files of the slot.
void BM_Load_Autosave(benchmark::State& state) {
    Sample_Career career;
    career.Move(career.neighbour);
    double cpu = 0;
    for (auto _ : state) {
        std::string error;
        const double start = Cpu_Seconds();
        const auto wall = Clock::now();
        if (!career.game.Load_From_Slot(career.paths, kAutosave_Slot, {}, error))
            throw std::runtime_error("the autosave did not load: " + error);
        state.SetIterationTime(Seconds(Clock::now() - wall));
        cpu += Cpu_Seconds() - start;
    }
    const double n = static_cast<double>(state.iterations());
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(career.Autosave())) maps += entry.path().extension() == ".map";
    state.counters["load_cpu_ms"] = n > 0 ? 1000 * cpu / n : 0;
    state.counters["maps"] = maps;
}
BENCHMARK(BM_Load_Autosave)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
