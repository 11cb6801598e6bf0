#pragma once
// A star: mesh scenery that hums with a looping sound ("Star 1" .. "Star 3",
// chosen when it is made) and wears a camera-facing glow three times its
// radius across each way. The glow is the "Star Glow Standard" effect named
// "Main Star Glow"; a campaign without it gets one report of the missing
// effect, not one per star, and its stars shine without a glow.

#include <cstdint>
#include <string>

#include "space/xfile_object.h"

namespace vantorex {

inline constexpr const char* kStar_Glow_Specific_Type = "Star Glow Standard";
inline constexpr const char* kStar_Glow_Effect_Name = "Main Star Glow";

class TStar : public TXFile_Object {
public:
    // With a context the sound name is drawn from its generator; without one
    // (a star about to be read) it is "Star 1" until the record fills it.
    explicit TStar(const TSimulation_Context* context = nullptr);
    ~TStar() override;

    std::uint8_t Get_Kind() const override { return 14; }
    std::uint8_t Get_Category() const override { return 14; }
    // The glow is looked up whenever the model is built (also after a load).
    void Set_Model(const std::string& xfile_name, const std::string& texture_name, const std::string& extra_name,
                   bool create) override;
    // The glow follows the radius.
    void Set_Position(double x, double y, double z) override;
    // Starts the sound on the first step and again whenever it has no handle.
    void Update(int elapsed_ms) override;

    std::uint16_t Glow_Effect() const { return glow_effect_; }
    double Glow_Size() const { return glow_size_; }
    const std::string& Sound_Name() const { return sound_name_; }
    int Sound_Handle() const { return sound_handle_; }

protected:
    // After the mesh record: the sound alone, the glow comes back with the model.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.sound_name_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

private:
    std::uint16_t glow_effect_ = 0;
    double glow_size_ = 0.0;
    std::string sound_name_ = "Star 1";
    int sound_handle_ = 0;
};

// The missing glow effects already reported, forgotten (a new campaign, tests).
void Forget_Reported_Star_Glows();

}  // namespace vantorex
