#pragma once
// A mine laid by a ship: a tumbling preset mesh with blinking lights that
// arms after a delay, then checks its blast radius every step and detonates
// as soon as anything is caught, damaging the first ten objects the blast
// query finds (its own layer included), and goes.
//
// Its component stays in the registry while the mine floats and leaves it
// with the mine when the mine is purged.

#include <cstdint>

#include "space/tumbling_pod.h"

namespace vantorex {

class TMine : public TTumbling_Pod {
public:
    explicit TMine(const TSimulation_Context* context = nullptr) : TTumbling_Pod(context, 4) {}

    std::uint8_t Get_Kind() const override { return 17; }
    std::uint8_t Get_Category() const override { return 19; }
    // The grid holds a mine by its blast radius.
    double Get_Grid_Radius() const override { return blast_radius_; }
    void Update(int elapsed_ms) override;
    void Release_Held_Components() override;
    void Hash_State(TState_Hasher& hasher) const override;

    // Stores both IDs and disarms; the arming delay and blast radius come
    // from the component (2000 ms without one), the lights from the light
    // colour, the mesh from the component's model preset ("Mine 1" without
    // one).
    void Set_Mine(std::uint16_t component_id, std::uint16_t layer_id);
    // Damages what the blast holds and goes; nothing when the blast holds
    // nothing or the component is gone.
    void Detonate_Check();

    std::uint16_t Component_ID() const { return component_id_; }
    std::uint16_t Layer_ID() const { return layer_id_; }
    std::int32_t Arming_Delay() const { return arming_delay_; }
    std::int32_t Arming_Timer() const { return arming_timer_; }
    double Blast_Radius() const { return blast_radius_; }
    bool Armed() const { return armed_; }
    bool Detonated() const { return detonated_; }

protected:
    void Finish_Setup() override;

private:
    // The record after the base record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.component_id_, self.layer_id_);
        io.Integer(self.arming_delay_);
        io.Float(self.blast_radius_);
        io.Bool(self.armed_);
        Pod_Fields(self, io);
        io.Integer(self.arming_timer_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // A blast radius that is no number, below 0 or past 10^6 raises
    // Game_Error.
    void Check_Read_Fields() const override;

    std::uint16_t component_id_ = 0;
    std::uint16_t layer_id_ = 0;
    std::int32_t arming_delay_ = 2000;
    double blast_radius_ = 0.0;
    bool armed_ = false;
    std::int32_t arming_timer_ = 0;
    bool detonated_ = false;
};

}  // namespace vantorex
