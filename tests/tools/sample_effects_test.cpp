// The sample campaign's shots and blasts read on the screen of a fight:
// every weapon's display effect, seen from the chase camera behind a
// starting ship across the weapon's whole range, is several pixels wide and
// longer still; a hit's blast and a ship's death at that range are larger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "database/bitmap_effect.h"
#include "database/comp_classes.h"
#include "foundation/definition_set.h"
#include "database/ship_classes.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path kCampaign = fs::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach";
constexpr double kScreen_Height = 768;
constexpr double kHalf_View = 3.14159265358979323846 / 6;

// Pixels on the 768-line screen of a length seen square-on at a distance.
double Pixels(double length, double distance) { return length / (2 * distance * std::tan(kHalf_View)) * kScreen_Height; }

TEST(Sample_Effects, ShotsAndBlastsAreSeenAcrossEachWeaponsRange) {
    TDefinition_Set<TBitmap_Effect> effects;
    TBitmap_Effect_Data_File_Loader effect_loader((kCampaign / "BitmapEffects.txt").string(), effects);
    effect_loader.Load_File();
    ASSERT_TRUE(effect_loader.Get_Error_List().empty());
    const auto effect_named = [&](const std::string& name) -> const TBitmap_Effect* {
        for (int i = 1; i <= effects.Count(); ++i)
            if (const TBitmap_Effect* e = effects.Get(i); e && e->Effect_Name == name) return e;
        return nullptr;
    };

    // The farthest a starting ship's chase camera stands behind it.
    TShip_Class_Set ships;
    TClass_Starting_Plr_Ship_Data_File_Loader ship_loader((kCampaign / "ShipsStarting.txt").string(), ships);
    ship_loader.Load_File();
    double camera = 0;
    for (int i = 1; i <= ships.Count(); ++i)
        if (const auto* ship = ships.Get(i))
            camera = std::max(camera, std::hypot(ship->Viewing_Distance_Above_Behind_XY,
                                                 ship->Viewing_Distance_Above_Behind_Z));
    ASSERT_GT(camera, 0);

    TComp_Class_List components;
    TComp_Class_Data_File_Loader loader((kCampaign / "Components.txt").string(), components);
    loader.Load_File();
    ASSERT_TRUE(loader.Get_Error_List().empty());
    double longest = 0;
    int weapons = 0;
    for (int i = 1; i <= components.Classes.Count(); ++i) {
        const TComp_Class* weapon = components.Classes.Get(i);
        if (!weapon || weapon->Weapon_Type == 0 || weapon->Weapon_Display_Effect_Name.empty()) continue;
        ++weapons;
        const TBitmap_Effect* shot = effect_named(weapon->Weapon_Display_Effect_Name);
        ASSERT_NE(shot, nullptr) << weapon->Class_Name;
        const double distance = camera + weapon->Weapon_Damage_Maximum_Range;
        longest = std::max(longest, distance);
        EXPECT_GE(Pixels(std::min(shot->Width, shot->Height), distance), 4) << weapon->Class_Name << " at its range";
        EXPECT_GE(Pixels(std::max(shot->Width, shot->Height), distance), 8) << weapon->Class_Name << " at its range";
    }
    EXPECT_GT(weapons, 0);
    for (int i = 1; i <= effects.Count(); ++i) {
        const TBitmap_Effect* e = effects.Get(i);
        if (!e || (e->Specific_Type != "Weapon Explosion" && e->Specific_Type != "Ship Explosion")) continue;
        EXPECT_GE(Pixels(e->Width, longest), 12) << e->Effect_Name << " at the longest range";
    }
}

}  // namespace
}  // namespace vantorex
