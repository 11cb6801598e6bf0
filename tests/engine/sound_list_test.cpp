// The sound-effect list: loading from its data file, instances and handles,
// the request queue and what each of its rows does to the buffers.

#include "engine/sound_list.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace vantorex {
namespace {

using platform::Recording_Sound_Buffer;
using platform::Sound_3D_Mode;
using test::Recorded;

// Adds a standard two-effect list and helpers for reading back what the recording device was asked
// to do.
class Sound_List_Test : public test::Sound_World {
protected:
    // Laser (3D, 3 instances, also "Beam Fire"), Click (plain, 2 instances).
    void Load_Standard_List() {
        Write_Sound("laser.wav", test::Make_Sine_Wave(2000, 2));
        Write_Sound("click.wav", test::Make_Sine_Wave(500));
        // "Laser.wav" and "LASER.WAV" differ only in case, so both records map to one effect with
        // the lower-case file name.
        const std::string list = Write_List("sounds.txt", Record("Laser", "Laser.wav", 2) +
                                                              Record("Beam Fire", "LASER.WAV", 3, 30, 300) +
                                                              Record("Click", "click.wav", 2, 20, 200, false));
        ASSERT_TRUE(Load_Master_Sound_List(list));
    }
    // Effects are numbered from 1, in the order their files first appear in the list.
    TSound_Effect& Laser() { return Sound_List->Effect(1); }
    TSound_Effect& Click() { return Sound_List->Effect(2); }
    // Works the queue and commits, as the frame's listener update does.
    void Frame() { Update_Sound_Listener(0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0); }
    // Every Frame commits, so "commit" lines are dropped. The device log is then cleared so that
    // the next check sees only later actions.
    std::vector<std::string> Take_Log() {
        std::vector<std::string> log;
        for (const std::string& line : device->Log())
            if (line != "commit") log.push_back(line);
        device->Log().clear();
        return log;
    }
};

TEST_F(Sound_List_Test, RecordsOfOneFileShareAnEffectAndEveryInstanceHasABuffer) {
    Load_Standard_List();
    ASSERT_EQ(Sound_List->Effect_Count(), 2);
    EXPECT_EQ(Sound_List->Find_Sound_Effect("laser"), 1);
    EXPECT_EQ(Sound_List->Find_Sound_Effect("BEAM fire"), 1);
    EXPECT_EQ(Sound_List->Find_Sound_Effect("Click"), 2);
    EXPECT_EQ(Sound_List->Find_Sound_Effect("Missing"), 0);
    EXPECT_EQ(Laser().File_Name, "laser.wav");
    // Names are stored in lower case, in record order.
    EXPECT_EQ(Laser().Names, (std::vector<std::string>{"laser", "beam fire"}));
    // The later record's distances; the largest instance count.
    EXPECT_EQ(Laser().Min_Distance, 30);
    EXPECT_EQ(Laser().Max_Distance, 300);
    // The larger of the two records' counts, 2 and 3.
    EXPECT_EQ(Laser().Instance_Count, 3);

    // 3D instances share instance 1's mono samples and start without 3D.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        Recording_Sound_Buffer& buffer = Recorded(Laser(), i);
        EXPECT_TRUE(buffer.Is_3D());
        // laser.wav is stereo, yet each 3D buffer is mono: the samples are reduced to one channel
        // for 3D playback.
        EXPECT_EQ(buffer.Channels(), 1);
        EXPECT_EQ(buffer.Samples, Recorded(Laser(), 1).Samples);
        // Nothing is committed before a play, so the pending 3D mode is still off.
        EXPECT_EQ(buffer.Pending.Mode, Sound_3D_Mode::Disable);
    }
    // A plain effect gets a buffer for each instance too: plays cycle
    // through all of them.
    ASSERT_EQ(Click().Instance_Count, 2);
    EXPECT_FALSE(Recorded(Click(), 1).Is_3D());
    // Every instance's buffer carries the same samples as instance 1.
    EXPECT_EQ(Recorded(Click(), 2).Samples, Recorded(Click(), 1).Samples);
}

// Two effects of different files may carry one name: the later one plays.
TEST_F(Sound_List_Test, TheLastEffectWithANameWins) {
    Write_Sound("old.wav", test::Make_Sine_Wave(500));
    Write_Sound("new.wav", test::Make_Sine_Wave(700));
    const std::string list = Write_List("sounds.txt", Record("Alarm", "old.wav", 1) + Record("Siren", "new.wav", 1) +
                                                          Record("ALARM", "new.wav", 1));
    ASSERT_TRUE(Load_Master_Sound_List(list));
    // Two effects, because "Siren" and "ALARM" share new.wav.
    ASSERT_EQ(Sound_List->Effect_Count(), 2);
    EXPECT_EQ(Sound_List->Effect(1).Names, (std::vector<std::string>{"alarm"}));
    // Effect 1 still lists "alarm", yet the lookup returns effect 2, the later one.
    EXPECT_EQ(Sound_List->Find_Sound_Effect("Alarm"), 2);
    EXPECT_EQ(Sound_List->Effect(Sound_List->Find_Sound_Effect("alarm")).File_Name, "new.wav");
}

TEST_F(Sound_List_Test, DataFileErrorsLoadNoWaves) {
    Write_Sound("laser.wav", test::Make_Sine_Wave(100));
    // The second record lacks its distance, instance and 3D lines, which makes the data file fail.
    const std::string list = Write_List(
        "broken.txt", Record("Laser", "laser.wav", 2) + "Sound Effect Name := Lonely\nSound Effect Filename := laser.wav\n\n");
    EXPECT_FALSE(Load_Master_Sound_List(list));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Sound List File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, list);
    // The records read are there, without buffers: nothing plays.
    ASSERT_EQ(Sound_List->Effect_Count(), 1);
    EXPECT_EQ(Laser().Buffers[1], nullptr);
    // With no buffer, the play yields handle 0 and queues nothing.
    EXPECT_EQ(Sound_List->Play_Effect("Laser", 0, {}, {}, 0), 0);
    EXPECT_TRUE(Sound_List->Queue().empty());
}

TEST_F(Sound_List_Test, MissingAndBrokenWavesAreLoggedAndTheRestLoads) {
    // The data chunk declares 5000 bytes but holds 100.
    Write_Sound("cut.wav", test::Make_Riff({{"fmt ", test::Format_Payload(1, 1, 22050, 16)},
                                            {"data", std::vector<std::uint8_t>(100, 1), 5000}}));
    Write_Sound("adpcm.wav", test::Make_Riff({{"fmt ", test::Format_Payload(2, 1, 22050, 4, {0, 0})},
                                              {"data", {1, 2, 3, 4}}}));
    Write_Sound("good.wav", test::Make_Sine_Wave(100));
    const std::string list = Write_List("sounds.txt", Record("Gone", "gone.wav", 1) + Record("Cut", "cut.wav", 2) +
                                                          Record("Adpcm", "adpcm.wav", 1, 20, 200, false) +
                                                          Record("Good", "good.wav", 1));
    // Wave problems do not fail the load; they only reach the log.
    EXPECT_TRUE(Load_Master_Sound_List(list));
    // The missing file's effect can no longer be found by name.
    EXPECT_EQ(Sound_List->Find_Sound_Effect("Gone"), 0);
    // Unreadable files give no buffer at all, not an unfilled one.
    for (int effect : {2, 3}) {
        SCOPED_TRACE(effect);
        for (const TSound_Buffer& buffer : Sound_List->Effect(effect).Buffers) EXPECT_EQ(buffer, nullptr);
    }
    EXPECT_EQ(Sound_List->Play_Effect("Cut", 0, {}, {}, 0), 0);
    // The good wave after the broken ones still loads.
    EXPECT_NE(Sound_List->Effect(4).Buffers[1], nullptr);
    const std::string log = Log_Text();
    EXPECT_NE(log.find("File Not Found: "), std::string::npos);
    EXPECT_NE(log.find("Corrupt wave file (57603)"), std::string::npos);
    EXPECT_NE(log.find("not PCM (57604)"), std::string::npos);
}

TEST_F(Sound_List_Test, InstancesAreCutToWhatAHandleHolds) {
    Write_Sound("hum.wav", test::Make_Sine_Wave(10));
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("sounds.txt", Record("Hum", "hum.wav", 1500))));
    // 1500 requested instances are cut to the cap.
    EXPECT_EQ(Sound_List->Effect(1).Instance_Count, TSound_List::Max_Instances);
    int effect = 0;
    int instance = 0;
    // A handle is effect × 1000 + instance: 1999 splits into 1 and 999, and 3002 into 3 and 2.
    TSound_List::Split_Sound_Handle(TSound_List::Make_Sound_Handle(1, 999), effect, instance);
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(instance, 999);
    TSound_List::Split_Sound_Handle(3002, effect, instance);
    EXPECT_EQ(effect, 3);
    EXPECT_EQ(instance, 2);
}

TEST(Sound_Effect, NextInstanceCyclesAndPassesOverLoops) {
    TSound_Effect effect;
    effect.Instance_Count = 3;
    // Looping is indexed by instance number from 1, so three instances need four slots, and slot 0
    // is not an instance.
    effect.Looping.assign(4, 0);
    EXPECT_EQ(effect.Next_Instance(), 1);
    EXPECT_EQ(effect.Next_Instance(), 2);
    EXPECT_EQ(effect.Next_Instance(), 3);
    EXPECT_EQ(effect.Next_Instance(), 1);
    effect.Looping[2] = 1;
    // The cursor was at 1, instance 2 is marked looping and skipped, so 3 comes next.
    EXPECT_EQ(effect.Next_Instance(), 3);
    // Every instance looping: 101 steps from the cursor, and the one reached.
    effect.Looping.assign(4, 1);
    effect.Cursor = 0;
    // From cursor 0, step k reaches ((k - 1) mod 3) + 1; step 101 gives (100 mod 3) + 1 = 2.
    EXPECT_EQ(effect.Next_Instance(), 2);
    TSound_Effect empty;
    // With no instances, 0 is returned.
    EXPECT_EQ(empty.Next_Instance(), 0);
}

TEST_F(Sound_List_Test, PlaysAreQueuedWithinTheAudibleRangeOnly) {
    Load_Standard_List();
    // Effect 1, instance 1: handle 1001. A distance of exactly 200 is still queued.
    const Sound_Handle first = Sound_List->Play_Effect("Laser", 0, {1, 2, 3}, {}, 200.0);
    EXPECT_EQ(first, 1001);
    ASSERT_EQ(Sound_List->Queue().size(), 1u);
    EXPECT_EQ(Sound_List->Queue()[0].Position, (D3DVECTOR{1, 2, 3}));
    EXPECT_EQ(Sound_List->Queue()[0].Is_3D, 1);
    // Out of range: the handle, but nothing queued.
    EXPECT_EQ(Sound_List->Play_Effect("Laser", 0, {}, {}, 200.01), 1002);
    EXPECT_EQ(Sound_List->Queue().size(), 1u);
    // A loop is queued at any distance.
    EXPECT_EQ(Sound_List->Play_Looping_Effect("Laser", 0, {}, {}, 5000.0), 1003);
    EXPECT_EQ(Sound_List->Queue().size(), 2u);
    EXPECT_EQ(Sound_List->Play_Effect("Nothing", 0, {}, {}, 0), 0);

    // With sounds switched off, the one-shot returns 0 and the listener play adds nothing to the
    // queue.
    Machine_Options->Play_Sounds = false;
    EXPECT_EQ(Sound_List->Play_Effect("Laser", 0, {}, {}, 0), 0);
    Sound_List->Play_Effect_At_Listener("Click");
    EXPECT_EQ(Sound_List->Queue().size(), 2u);
}

TEST_F(Sound_List_Test, HandlesAreCheckedAgainstTheListAsItIsNow) {
    Load_Standard_List();
    // The handles cover these cases: zero, negative, instance 0, instance 4 past Laser's three,
    // the absent effect 3, and effect 65535.
    for (const Sound_Handle handle : {0, -1001, 1000, 1004, 3001, 65535001}) {
        SCOPED_TRACE(handle);
        Sound_List->Stop_Effect(handle);
        Sound_List->Move_Looping_Effect(handle, {});
        Sound_List->Clear_Looping_Mark(handle);
        Sound_List->Update_Effect_Position(handle, {}, {}, 0);
        EXPECT_TRUE(Sound_List->Queue().empty());
    }
    // A handle kept across a reload with fewer effects reaches nothing.
    const Sound_Handle kept = Sound_List->Play_Looping_Effect("Click", 0, {}, {}, 0);
    EXPECT_EQ(kept, 2001);
    Write_Sound("one.wav", test::Make_Sine_Wave(10));
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("one.txt", Record("One", "one.wav", 1))));
    // After the reload only effect 1 exists, so 2001 points at no effect.
    Stop_Sound(kept);
    Move_Looping_Sound(kept, 1, 2, 3);
    EXPECT_TRUE(Sound_List->Queue().empty());
}

TEST_F(Sound_List_Test, OneShotSetsUpThreeDAndStartsFromTheBeginning) {
    Load_Standard_List();
    // Half flag 1 halves the minimum distance.
    const Sound_Handle handle = Sound_List->Play_Effect("Beam Fire", 1, {10, 0, 5}, {1, 0, 0}, 10);
    Recording_Sound_Buffer& buffer = Recorded(Laser(), 1);
    Frame();
    // Instance 1's buffer carries Id 1, hence "#1". A stopped buffer is rewound before it plays.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 rewind", "#1 play once"}));
    EXPECT_EQ(buffer.Committed.Mode, Sound_3D_Mode::Normal);
    EXPECT_EQ(buffer.Committed.Min_Distance, 15.0f);  // half of 30
    EXPECT_EQ(buffer.Committed.Max_Distance, 300.0f);
    EXPECT_EQ(buffer.Committed.Position, (D3DVECTOR{10, 0, 5}));
    EXPECT_EQ(buffer.Committed.Velocity, (D3DVECTOR{1, 0, 0}));
    EXPECT_EQ(buffer.Committed.Gain, 1.0f);

    // Stopped part way: the position stays, as the device keeps it.
    buffer.Advance(700);
    Sound_List->Stop_Effect(handle);
    Frame();
    // Stop only stops; it does not rewind.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 stop"}));
    EXPECT_EQ(buffer.Position(), 700u);
    // A new one-shot on that instance starts at the beginning.
    Laser().Cursor = 0;
    Sound_List->Play_Effect("Laser", 0, {}, {}, 0);
    Frame();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 rewind", "#1 play once"}));
    EXPECT_EQ(buffer.Position(), 0u);

    // On a playing instance a one-shot does not restart it.
    buffer.Advance(300);
    Laser().Cursor = 0;
    Sound_List->Play_Effect("Laser", 0, {}, {}, 0);
    Frame();
    // A playing buffer is not rewound, so it keeps its position of 300.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 play once"}));
    EXPECT_EQ(buffer.Position(), 300u);
}

TEST_F(Sound_List_Test, MovingALoopOnlyMovesItAndClearingTheMarkLeavesItPlaying) {
    Load_Standard_List();
    const Sound_Handle loop = Sound_List->Play_Looping_Effect("Laser", 0, {1, 1, 1}, {}, 50);
    Recording_Sound_Buffer& buffer = Recorded(Laser(), 1);
    Frame();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 rewind", "#1 play loop"}));
    ASSERT_TRUE(buffer.Looping());
    // The loop marks its instance in Looping.
    EXPECT_EQ(Laser().Looping[1], 1);

    Move_Looping_Sound(loop, 5, 6, 7);
    Frame();
    // Moving a loop only commits its new position; it logs no play or stop.
    EXPECT_TRUE(Take_Log().empty());
    EXPECT_TRUE(buffer.Looping());
    EXPECT_EQ(buffer.Committed.Position, (D3DVECTOR{5, 6, 7}));

    // Out of range the update is dropped and the sound goes on where it was.
    Sound_List->Update_Effect_Position(loop, {900, 0, 0}, {}, 900);
    // 900 is out of range, so nothing is queued.
    EXPECT_TRUE(Sound_List->Queue().empty());

    // The looping instance is passed over by other plays...
    EXPECT_EQ(Sound_List->Play_Effect("Laser", 0, {}, {}, 0), 1002);
    // ...until its mark is cleared: the sound itself goes on looping.
    Stop_Looping_Sound(loop);
    // Clearing the mark only resets Looping; the buffer is not stopped.
    EXPECT_EQ(Laser().Looping[1], 0);
    Frame();
    Take_Log();
    EXPECT_TRUE(buffer.Playing());
    EXPECT_TRUE(buffer.Looping());
    Laser().Cursor = 0;
    EXPECT_EQ(Sound_List->Play_Effect("Laser", 0, {}, {}, 50), 1001);
}

TEST_F(Sound_List_Test, APositionUpdatePlaysTheSoundOnce) {
    Load_Standard_List();
    // On a playing loop the update moves it and plays it once: the loop ends
    // with its current pass.
    const Sound_Handle loop = Sound_List->Play_Looping_Effect("Laser", 0, {1, 1, 1}, {}, 50);
    Recording_Sound_Buffer& buffer = Recorded(Laser(), 1);
    Frame();
    Take_Log();
    buffer.Advance(100);
    Sound_List->Update_Effect_Position(loop, {8, 8, 8}, {}, 10);
    Frame();
    // The update requests a single play. On the already playing buffer this turns looping off
    // without rewinding.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"#1 play once"}));
    EXPECT_TRUE(buffer.Playing());
    EXPECT_FALSE(buffer.Looping());
    EXPECT_EQ(buffer.Position(), 100u);
    EXPECT_EQ(buffer.Committed.Position, (D3DVECTOR{8, 8, 8}));
}

TEST_F(Sound_List_Test, PlainEffectsPlayOnceWhateverTheRequestAndFollowTheVolume) {
    Load_Standard_List();
    Set_Sound_Volume(500);
    // A loop request on a plain effect is played once.
    const Sound_Handle loop = Sound_List->Play_Looping_Effect("Click", 0, {}, {}, 0);
    Frame();
    Recording_Sound_Buffer& buffer = Recorded(Click(), 1);
    // The id is read from the buffer, since Click's buffers are made after Laser's.
    const std::string id = "#" + std::to_string(buffer.Id);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{id + " rewind", id + " play once"}));
    EXPECT_FALSE(buffer.Looping());
    // A volume level of 500 gives a gain of 500 / 1000 = 0.5.
    EXPECT_FLOAT_EQ(buffer.Committed.Gain, 0.5f);
    // Moving or updating a plain sound plays it once again: on the playing
    // buffer that restarts nothing.
    buffer.Advance(100);
    Move_Looping_Sound(loop, 1, 2, 3);
    Update_Sound_Position(loop, 1, 2, 3, 0, 0, 0);
    Frame();
    // Each call queues a play once; neither restarts the playing buffer.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{id + " play once", id + " play once"}));
    EXPECT_FALSE(buffer.Looping());
    EXPECT_EQ(buffer.Position(), 100u);
}

// One volume setting with the distances and gain it should commit for a 20/200 effect.
struct Distance_Case {
    const char* name;
    int level;  // sound volume option level x 100
    // Nonzero halves the minimum distance only.
    int half_flag;
    float minimum;
    float maximum;
    float gain;
};

// Distances scale by level / 1000. At 500 with the half flag: 20 × 0.5 × 0.5 = 5, and 200 × 0.5 =
// 100. At level 0 the gain is 0 and the distances stay at 20 and 200.
TEST_F(Sound_List_Test, DistancesShrinkWithTheVolumeAndTheLowestIsMute) {
    Write_Sound("boom.wav", test::Make_Sine_Wave(100));
    ASSERT_TRUE(Load_Master_Sound_List(Write_List("sounds.txt", Record("Boom", "boom.wav", 1, 20, 200))));
    const Distance_Case cases[] = {
        {"full volume", 1000, 0, 20, 200, 1},       {"half flag", 1000, 1, 10, 200, 1},
        {"volume -5000", 500, 0, 10, 100, 1},       {"half flag at -5000", 500, 1, 5, 100, 1},
        {"volume -9000", 100, 0, 2, 20, 1},         {"lowest volume: mute, no zero distances", 0, 0, 20, 200, 0},
    };
    for (const Distance_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set_Sound_Volume(c.level);
        Sound_List->Play_Effect("Boom", c.half_flag, {}, {}, 0);
        Frame();
        // The effect has one instance, so every case reuses the same buffer.
        const Recording_Sound_Buffer& buffer = Recorded(Sound_List->Effect(1), 1);
        EXPECT_FLOAT_EQ(buffer.Committed.Min_Distance, c.minimum);
        EXPECT_FLOAT_EQ(buffer.Committed.Max_Distance, c.maximum);
        EXPECT_EQ(buffer.Committed.Gain, c.gain);
    }
}

TEST_F(Sound_List_Test, SettingsWaitForTheListenerUpdate) {
    Load_Standard_List();
    // An empty first frame, so the later frame commits only this play.
    Frame();
    Sound_List->Play_Effect("Laser", 0, {4, 5, 6}, {}, 0);
    // Working the queue alone fills the pending settings; only the listener update commits them.
    Sound_List->Process_Queue();
    const Recording_Sound_Buffer& buffer = Recorded(Laser(), 1);
    EXPECT_EQ(buffer.Pending.Position, (D3DVECTOR{4, 5, 6}));
    EXPECT_EQ(buffer.Committed.Position, D3DVECTOR{});
    EXPECT_EQ(buffer.Committed.Mode, Sound_3D_Mode::Disable);
    Frame();
    EXPECT_EQ(buffer.Committed.Position, (D3DVECTOR{4, 5, 6}));
    EXPECT_EQ(buffer.Committed.Mode, Sound_3D_Mode::Normal);
}

}  // namespace
}  // namespace vantorex
