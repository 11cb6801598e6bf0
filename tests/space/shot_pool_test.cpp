#include "space/shot_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "space/bolt.h"
#include "space/explosion.h"
#include "space/torpedo.h"

namespace vantorex {
namespace {

// A shot kind of a test's own, bigger than the bolt it comes from.
struct TBig_Bolt : TBolt {
    char extra[64] = {};
};

TEST(Shot_Pool, AFreedShotsMemoryGoesToTheNextShotOfItsKindOnly) {
    auto bolt = std::make_unique<TBolt>();
    const void* place = bolt.get();
    const std::size_t kept = TShot_Pool<TBolt>::Kept_Count();
    bolt.reset();
    EXPECT_EQ(TShot_Pool<TBolt>::Kept_Count(), kept + 1);
    // A torpedo or a bigger kind of bolt does not take the bolt's block.
    auto torpedo = std::make_unique<TTorpedo>();
    auto big = std::make_unique<TBig_Bolt>();
    EXPECT_NE(static_cast<const void*>(torpedo.get()), place);
    EXPECT_NE(static_cast<const void*>(big.get()), place);
    EXPECT_EQ(TShot_Pool<TBolt>::Kept_Count(), kept + 1);
    // Freed through the base, as the object list frees it.
    std::unique_ptr<TSpace_Object> next = std::make_unique<TBolt>();
    EXPECT_EQ(static_cast<const void*>(next.get()), place);
    EXPECT_EQ(TShot_Pool<TBolt>::Kept_Count(), kept);
    next.reset();
    big.reset();
    EXPECT_EQ(TShot_Pool<TBolt>::Kept_Count(), kept + 1);
}

TEST(Shot_Pool, KeepsNoMoreThanItsMostAndGivesTheBlocksBackWhenTheThreadEnds) {
    std::size_t kept_in_thread = 0, kept_at_most = 0;
    std::thread([&] {
        std::vector<std::unique_ptr<TExplosion>> blasts;
        for (std::size_t i = 0; i < TShot_Pool<TExplosion>::kMost_Kept + 10; ++i)
            blasts.push_back(std::make_unique<TExplosion>());
        blasts.resize(5);
        kept_in_thread = TShot_Pool<TExplosion>::Kept_Count();
        blasts.clear();
        kept_at_most = TShot_Pool<TExplosion>::Kept_Count();
        // Whatever the thread keeps goes back to the heap as it ends (the
        // leak checker of the checked build would name any block left).
    }).join();
    EXPECT_EQ(kept_in_thread, TShot_Pool<TExplosion>::kMost_Kept);
    EXPECT_EQ(kept_at_most, TShot_Pool<TExplosion>::kMost_Kept);
}

}  // namespace
}  // namespace vantorex
