// The sound front end: volumes, the listener, interface sounds and the
// music queue with its fades and end-of-track replay.

#include "engine/sound.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace vantorex {
namespace {

// Test fixture on the shared sound world; its helpers read the recording device's music log and
// drive the music queue in fixed ticks.
class Sound_Front_End : public test::Sound_World {
protected:
    // Keeps only lines that start with "music" (rfind from position 0 is a prefix test), then
    // clears the whole device log, so each call returns only what happened since the last one and
    // drops non-music lines too.
    std::vector<std::string> Music_Log() {
        std::vector<std::string> log;
        for (const std::string& line : device->Log())
            if (line.rfind("music", 0) == 0) log.push_back(line);
        device->Log().clear();
        return log;
    }
    // Ticks of 60 ms until the queue is empty; the number of ticks.
    int Run_Music_Queue() {
        int ticks = 0;
        // The 1000-tick cap stops a queue that never empties from hanging the test; in that case
        // 1000 is returned.
        while (Music_Queue_Length() > 0 && ticks < 1000) {
            Process_Music_Queue(60);
            ++ticks;
        }
        return ticks;
    }
    // Expected log lines use the same path settings as the engine, so the tests need not know the
    // music folder.
    std::string Music_Path(const std::string& name) { return Path_Settings->Music_File_Path(name); }
};

// Listed levels map to attenuation by level * 10 - 10000, so 500 gives -5000; levels not in the
// table, even in-range ones like 250 or 999, give 0, full volume.
TEST_F(Sound_Front_End, SoundVolumeTable) {
    const struct {
        int level;
        std::int32_t attenuation;
    } table[] = {{0, -10000}, {100, -9000}, {500, -5000}, {900, -1000}, {1000, 0}};
    for (const auto& row : table) {
        Set_Sound_Volume(row.level);
        EXPECT_EQ(Current_Sound_Volume(), row.attenuation) << row.level;
    }
    for (const int other : {250, -100, 1100, 999}) {
        Set_Sound_Volume(other);
        EXPECT_EQ(Current_Sound_Volume(), 0) << other;
    }
    // The machine option counts in thousands of attenuation: option 3 gives 3 * 1000 - 10000 =
    // -7000.
    Machine_Options->Sound_Volume_Level = 3;
    Apply_Volume_Options();
    EXPECT_EQ(Current_Sound_Volume(), -7000);
}

// Sound starts at the volume the machine options ask for; a stop leaves the
// volume at full for whatever comes next.
TEST_F(Sound_Front_End, StartingSoundAppliesTheVolumeOptions) {
    Machine_Options->Sound_Volume_Level = 4;
    Set_Sound_Volume(900);
    // Stopping resets the volume to full, 0, whatever was set before.
    Stop_Sound_System();
    EXPECT_EQ(Current_Sound_Volume(), 0);
    // Starting reapplies the option: 4 * 1000 - 10000 = -6000.
    Start_Sound_System();
    EXPECT_EQ(Current_Sound_Volume(), -6000);
    // Option 0 is applied too, as the quietest value, -10000.
    Machine_Options->Sound_Volume_Level = 0;
    Stop_Sound_System();
    Start_Sound_System();
    EXPECT_EQ(Current_Sound_Volume(), -10000);
}

TEST_F(Sound_Front_End, ListenerTakesFrontAndTopWithZNegatedAndCommits) {
    // Arguments run front x, y, z, top x, y, z, position, velocity; front (0.5, 0, 1) arrives as
    // (0.5, 0, -1) and top (0, 1, 0.25) as (0, 1, -0.25), while position and velocity pass through
    // unchanged; one update makes one commit.
    Update_Sound_Listener(0.5, 0, 1, 0, 1, 0.25, 10, 20, 30, 1, 2, 3);
    EXPECT_EQ(device->Commits, 1);
    const platform::Listener_Parameters& listener = device->Committed_Listener;
    EXPECT_EQ(listener.Front, (D3DVECTOR{0.5f, 0, -1}));
    EXPECT_EQ(listener.Top, (D3DVECTOR{0, 1, -0.25f}));
    EXPECT_EQ(listener.Position, (D3DVECTOR{10, 20, 30}));
    EXPECT_EQ(listener.Velocity, (D3DVECTOR{1, 2, 3}));
    EXPECT_EQ(Sound_Listener_Position(), (D3DVECTOR{10, 20, 30}));
}

TEST_F(Sound_Front_End, WithoutADeviceNothingPlaysOrQueues) {
    // The system is stopped and started again so that the start finds no device and switches sound
    // off with a log line.
    device_available = false;
    Stop_Sound_System();
    Start_Sound_System();
    EXPECT_EQ(DXSound, nullptr);
    EXPECT_NE(Log_Text().find("No sound device: switched off"), std::string::npos);
    Write_Sound("boom.wav", test::Make_Sine_Wave(100));
    Write_Sound("UIMoney.wav", test::Make_Sine_Wave(100));
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("sounds.txt", Record("Boom", "boom.wav", 2))));
    // Handle 0 means nothing was played; the interface sound and listener update that follow must
    // also leave the effect queue empty.
    EXPECT_EQ(Play_Sound_At_Position("Boom", 0, 0, 0, 0, 0, 0, 0), 0);
    Play_UI_Sound("Boom");
    Update_Sound_Listener(0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(Sound_List->Queue().empty());
    // Without the list the interface sound takes the wave path, which has no channel either.
    Free_Master_Sound_List();
    Play_UI_Sound("Money");  // no channel to play it on, and no failure
}

TEST_F(Sound_Front_End, EffectDistancesAreFromTheListener) {
    Write_Sound("boom.wav", test::Make_Sine_Wave(100));
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("sounds.txt", Record("Boom", "boom.wav", 4))));
    // The listener sits at x 100, so the effect at the origin is 100 away and the next, at x -150,
    // is 250 away.
    Update_Sound_Listener(0, 0, 1, 0, 1, 0, 100, 0, 0, 0, 0, 0);
    // Handles count up from 1001 for each play, queued or not.
    EXPECT_EQ(Play_Sound_At_Position("Boom", 0, 0, 0, 0, 0, 0, 0), 1001);
    EXPECT_EQ(Sound_List->Queue().size(), 1u);
    // At 250 away the one-shot still gets a handle but is not queued.
    EXPECT_EQ(Play_Sound_At_Position("Boom", 0, -150, 0, 0, 0, 0, 0), 1002);
    EXPECT_EQ(Sound_List->Queue().size(), 1u);
    // A looping effect at the same spot is queued anyway.
    EXPECT_EQ(Play_Looping_Sound("Boom", 0, -150, 0, 0, 0, 0, 0), 1003);
    EXPECT_EQ(Sound_List->Queue().size(), 2u);
}

TEST_F(Sound_Front_End, InterfaceSoundsWithoutAListPlayTheirWaveAtTheVolume) {
    Write_Sound("UIMoney.wav", test::Make_Sine_Wave(300));
    Write_Sound("UIButtonPress.wav", test::Make_Sine_Wave(200, 2));
    // Interface sounds without a list play at gain level / 1000: 800 gives 0.8.
    Set_Sound_Volume(800);
    Play_UI_Sound("Money");
    Play_UI_Sound("Button Click");
    Play_UI_Sound("money");       // names are compared exactly here
    Play_UI_Sound("Key Press");   // in the table, but no such file: logged
    Play_UI_Sound("Fanfare");     // not in the table
    // Only "Money" and "Button Click" reach the device; the lowercase name, the missing file and
    // the unknown name play nothing.
    ASSERT_EQ(device->Interface_Sounds.size(), 2u);
    EXPECT_EQ(device->Interface_Sounds[0].Data.size(), 600u);
    EXPECT_FLOAT_EQ(device->Interface_Sounds[0].Gain, 0.8f);
    // The second wave's two channels reach the device unchanged.
    EXPECT_EQ(device->Interface_Sounds[1].Format.Channels, 2);
    EXPECT_NE(Log_Text().find("UIKeyPress.wav\": Cannot open wave file (57600)"), std::string::npos);
    EXPECT_EQ(UI_Sound_Wave_File("Code Omega"), "CodeOmega.wav");

    // Turning sounds off in the machine options stops interface sounds as well.
    Machine_Options->Play_Sounds = false;
    Play_UI_Sound("Money");
    EXPECT_EQ(device->Interface_Sounds.size(), 2u);
}

TEST_F(Sound_Front_End, InterfaceSoundsWithAListPlayItsEffectAtTheListener) {
    Write_Sound("UIMoney.wav", test::Make_Sine_Wave(300));
    Write_Sound("chime.wav", test::Make_Sine_Wave(300));
    // The effect is named "MONEY" yet "Money" finds it, so this lookup ignores case, unlike the
    // wave table.
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("sounds.txt", Record("MONEY", "chime.wav", 1, 20, 200, false))));
    Update_Sound_Listener(0, 0, 1, 0, 1, 0, 7, 8, 9, 0, 0, 0);
    // With a list the effect is queued at the listener's position rather than played as a wave,
    // even though UIMoney.wav exists.
    Play_UI_Sound("Money");
    ASSERT_EQ(Sound_List->Queue().size(), 1u);
    EXPECT_EQ(Sound_List->Queue()[0].Position, (D3DVECTOR{7, 8, 9}));
    EXPECT_EQ(Sound_List->Queue()[0].Handle, 1001);
    Play_UI_Sound("Button Click");  // the list has no such effect: nothing
    EXPECT_EQ(Sound_List->Queue().size(), 1u);
    // Neither call falls back to the wave path.
    EXPECT_TRUE(device->Interface_Sounds.empty());
}

TEST_F(Sound_Front_End, ChangingTracksFadesOutOpensAndFadesIn) {
    folder.Write("content/Music/one.ogg", {1});
    folder.Write("content/Music/two.ogg", {2});
    // Option 10 gives the target level 1000; the queue holds fade out, open and play, fade in.
    Machine_Options->Music_Volume_Level = 10;
    Play_Music_Track("one.ogg");
    ASSERT_EQ(Music_Queue_Length(), 3u);
    EXPECT_EQ(Music_Queue_Command(0), kMusic_Fade_Out);
    EXPECT_EQ(Music_Queue_Command(1), kMusic_Open_And_Play);
    EXPECT_EQ(Music_Queue_Command(2), kMusic_Fade_In);
    Run_Music_Queue();
    ASSERT_TRUE(Music_Open());
    EXPECT_EQ(Current_Music_Level(), 1000);
    // Drains the log so the next checks see only the track change.
    Music_Log();

    // A step needs more than 100 ms of ticks: 100 exactly is not enough.
    Play_Music_Track("two.ogg");
    Process_Music_Queue(100);
    EXPECT_TRUE(Music_Log().empty());
    // The extra 1 ms takes the total past 100, so one step of 100 is taken: 1000 to 900.
    Process_Music_Queue(1);
    EXPECT_EQ(Music_Log(), (std::vector<std::string>{"music level 900"}));

    Run_Music_Queue();
    std::vector<std::string> expected;
    // The fade out goes on from 800 in steps of 100 down to 0.
    for (int level = 800; level >= 0; level -= 100) expected.push_back("music level " + std::to_string(level));
    // The new track starts at the level the fade reached, then fades in.
    expected.insert(expected.end(), {"music close " + Music_Path("one.ogg"), "music open " + Music_Path("two.ogg"),
                                     "music level 0", "music play " + Music_Path("two.ogg")});
    // The fade in climbs in steps of 100 to the target 1000.
    for (int level = 100; level <= 1000; level += 100) expected.push_back("music level " + std::to_string(level));
    EXPECT_EQ(Music_Log(), expected);

    // Stopping runs through the queue too: afterwards no track is open and the level is 0.
    Stop_Music();
    Run_Music_Queue();
    EXPECT_FALSE(Music_Open());
    EXPECT_EQ(Current_Music_Level(), 0);
}

TEST_F(Sound_Front_End, FadeStepsFollowTheMusicOption) {
    folder.Write("content/Music/one.ogg", {1});
    // Target 400; a step needs two 60 ms ticks (60 is not over 100, 120 is), so 11 steps take 22
    // ticks.
    Machine_Options->Music_Volume_Level = 4;
    Play_Music_Track("one.ogg");
    // Out from 400 in four steps and a fifth that finds 0; open; in to 400
    // in four and a fifth that finds the target.
    EXPECT_EQ(Run_Music_Queue(), 2 * (5 + 5 + 1));
    EXPECT_EQ(Current_Music_Level(), 400);
    // The device stream ends at the level the front end reports.
    EXPECT_EQ(device->Music()->Level(), 400);
}

TEST_F(Sound_Front_End, TheEndOfATrackComesBackAsAnEventAndReplaysIt) {
    folder.Write("content/Music/loop.ogg", {1});
    int signals = 0;
    // The callback captures a local by reference and counts end signals.
    Set_Music_End_Signal([&signals] { ++signals; });
    Open_And_Play_Music("loop.ogg");
    platform::Recording_Music_Stream* stream = device->Music();
    ASSERT_NE(stream, nullptr);
    // Opening plays from the start once; with no end yet, pumping reports 0.
    EXPECT_EQ(stream->Plays_From_Start, 1);
    EXPECT_EQ(Pump_Music_Stream(), 0);
    stream->End_Track();
    EXPECT_EQ(signals, 1);  // the stream's end wakes the frame loop
    const int code = Pump_Music_Stream();
    EXPECT_EQ(code, kMusic_Notify_Successful);
    EXPECT_EQ(Pump_Music_Stream(), 0);  // reported once
    // A successful end code plays the same track again from the start.
    Music_Notify(code);
    EXPECT_EQ(stream->Plays_From_Start, 2);
    EXPECT_TRUE(stream->Playing());
    Music_Notify(2);  // not a successful end: nothing
    EXPECT_EQ(stream->Plays_From_Start, 2);
    EXPECT_FALSE(Music_Busy());
    // Cleared because the callback refers to a local that ends with this test.
    Set_Music_End_Signal(nullptr);
}

TEST_F(Sound_Front_End, MissingTrackClosesTheOldOneAndMusicOffPlaysNothing) {
    folder.Write("content/Music/one.ogg", {1});
    Open_And_Play_Music("one.ogg");
    ASSERT_TRUE(Music_Open());
    // Opening a track that is not there closes the open one and leaves none open.
    Open_And_Play_Music("nowhere.ogg");
    EXPECT_FALSE(Music_Open());
    Music_Notify(kMusic_Notify_Successful);  // nothing to replay

    // With music off in the options, a track that exists is not opened.
    Machine_Options->Play_Music = false;
    Open_And_Play_Music("one.ogg");
    EXPECT_FALSE(Music_Open());
}

}  // namespace
}  // namespace vantorex
