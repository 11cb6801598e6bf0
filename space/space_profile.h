#pragma once
// Where a step's time goes, and how much work its searches do: read by the
// fleet-battle benchmark. Off (and nearly free) unless a profile is made
// active; the simulation then charges the time between two phase changes to
// the phase that was running, so nested phases (a target search inside the
// computer pilot's think) are counted once, in the innermost one.
#include <array>
#include <chrono>
#include <cstdint>

namespace vantorex {

enum class Step_Phase : int {
    Other,
    Grid,           // the collision grid rebuilt
    AI_Think,       // the computer pilot
    Path_Finding,   // waypoints: the line test and A*
    Target_Search,  // enemies, friends and autofire targets looked up
    Ships,          // ship flight, damage and the rest of the ship step
    Projectiles,    // torpedoes, directed torpedoes, bolts and mines
    Beams,
    Effects,        // explosions, smoke, embers, shield hits, cargo
    Scenery,        // planets, stars, rocks, nebulae, warp points
    Purge,          // deleted objects freed
    Count
};

const char* Step_Phase_Name(Step_Phase phase);

struct TSpace_Profile {
    std::array<double, static_cast<std::size_t>(Step_Phase::Count)> Phase_Seconds{};
    long long A_Star_Calls = 0;
    long long A_Star_Nodes = 0;
    long long Precise_Hit_Calls = 0;
    long long Precise_Hit_Vertices = 0;
    long long Bucket_Overflows = 0;

    // Charges the time since the last change to the running phase and runs
    // `phase` from now; answers the phase that ran.
    Step_Phase Switch(Step_Phase phase);
    // Starts the clock afresh (the phase running stays).
    void Restart_Clock() { mark_ = std::chrono::steady_clock::now(); }

private:
    Step_Phase running_ = Step_Phase::Other;
    std::chrono::steady_clock::time_point mark_ = std::chrono::steady_clock::now();
};

// The profile the simulation reports to; none by default.
extern TSpace_Profile* Active_Space_Profile;

// Runs a phase for the scope's life, then the phase that ran before.
class TPhase_Scope {
public:
    explicit TPhase_Scope(Step_Phase phase) : profile_(Active_Space_Profile) {
        if (profile_) previous_ = profile_->Switch(phase);
    }
    ~TPhase_Scope() {
        if (profile_) profile_->Switch(previous_);
    }
    TPhase_Scope(const TPhase_Scope&) = delete;
    TPhase_Scope& operator=(const TPhase_Scope&) = delete;

private:
    TSpace_Profile* profile_;
    Step_Phase previous_ = Step_Phase::Other;
};

// Adds to a counter of the active profile, if any.
#define VANTOREX_PROFILE_COUNT(field, amount)                                     \
    do {                                                                        \
        if (::vantorex::Active_Space_Profile) ::vantorex::Active_Space_Profile->field += (amount); \
    } while (false)

}  // namespace vantorex
