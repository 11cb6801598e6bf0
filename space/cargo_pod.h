#pragma once
// A floating pod holding one component in space (dropped, jettisoned or
// spilled by a dying ship). It tumbles and blinks like a mine, dark for
// 1500 ms and lit for 500 ms with a beep, and the player's ship takes it by
// flying over it while its hold has room.
//
// The component stays in the registry while the pod floats. It goes to the
// ship that picks the pod up, or leaves the registry with a pod purged
// unclaimed.

#include <cstdint>

#include "space/tumbling_pod.h"

namespace vantorex {

class TCargo : public TTumbling_Pod {
public:
    // With a context the mesh is the "Cargo" model preset.
    explicit TCargo(const TSimulation_Context* context = nullptr);

    std::uint8_t Get_Kind() const override { return 11; }
    std::uint8_t Get_Category() const override { return 15; }
    void Update(int elapsed_ms) override;
    void Release_Held_Components() override;
    void Hash_State(TState_Hasher& hasher) const override;

    // Stores the item and the light colour and chooses the light.
    void Set_Cargo(std::uint16_t item_id, std::uint8_t light_colour);

    std::uint16_t Item_ID() const { return item_id_; }
    bool Picked_Up() const { return picked_up_; }

protected:
    void Finish_Setup() override;

private:
    // The record after the base record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.item_id_);
        Pod_Fields(self, io);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

    std::uint16_t item_id_ = 0;
    bool picked_up_ = false;
};

}  // namespace vantorex
