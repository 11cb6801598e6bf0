#pragma once
// The campaign's own copy of the galaxy (quadrant) map: every star system
// with its place, type, whether the player has discovered it, its links with
// their types, its text lines and icons, and the legend.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/saved_parts.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"

namespace vantorex {

class TQuadrant_Map_System {
public:
    std::uint16_t System_Id = 0;
    std::string Name;
    std::uint8_t System_Type = 0;  // 1 .. 8
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    bool Visible = false;
    std::uint16_t Link_Count = 0;
    TWordList Linked_System_Ids;
    TbyteList Link_Types;  // 1 .. 8, parallel to the ids
    std::uint16_t Text_Line_Count = 0;
    std::vector<std::string> Text_Lines;
    std::uint16_t Icon_Count = 0;
    std::vector<std::string> Icons;

    void Set_System_Visible(bool flag) { Visible = flag; }

    template <class Self, class Io>
    static void Fields(Self& s, Io& io) {
        io.Word(s.System_Id);
        io.String(s.Name);
        io.Byte(s.System_Type);
        io.Word(s.X, s.Y);
        io.Bool(s.Visible);
        io.Word(s.Link_Count, s.Text_Line_Count, s.Icon_Count);
        io.Word(s.Linked_System_Ids);
        io.Byte(s.Link_Types);
        io.String(s.Text_Lines, s.Icons);
    }
};

class TQuadrant_Map_System_List {
public:
    int Count() const { return static_cast<int>(systems_.size()); }
    // System 1 .. Count; null outside.
    TQuadrant_Map_System* Get_Quadrant_System(int index) const;
    // The last system with that name (any letter case) or id; null when none.
    TQuadrant_Map_System* Find_Quadrant_System(std::string_view name) const;
    TQuadrant_Map_System* Find_Quadrant_System_By_Id(std::uint16_t id) const;
    TQuadrant_Map_System& Add_System(TQuadrant_Map_System system);
    void Clear() {
        systems_.clear();
        Legend_System_Types.Clear();
        Legend_Descriptions.clear();
    }

    // The type named exactly (letter case included) by a quadrant system
    // type name; an unknown name or system changes nothing.
    void Set_Quad_System_Type(std::string_view system_name, std::string_view type_name);
    // Every link of the system and every link pointing back at it take the
    // link type named exactly, so both directions change together.
    void Set_Quad_Link_Types(std::string_view system_name, std::string_view link_type_name);

    // Empties the map and copies the quadrant-map file's systems and legend;
    // the map stays empty when the file does not load.
    bool Build_From_Quadrant_Map(const std::string& file_name);

    // The galaxy map section of the campaign file. Reading takes the new map
    // only when all of the section was read.
    bool Save_To_Stream(TValue_Writer& writer) const;
    bool Load_From_Stream(TValue_Reader& reader);

    // The section: the systems, then the legend's items, each a type and
    // its description (as many as both lists have). A read appends the
    // legend to the new map it is made for.
    template <class Self, class Io>
    static void Fields(Self& map, Io& io) {
        io.List(map.systems_, Owned_Item_Fields<TQuadrant_Map_System, TQuadrant_Map_System>());
        std::size_t legend = std::min<std::size_t>(map.Legend_System_Types.Count(), map.Legend_Descriptions.size());
        legend = io.Count(legend, kMost_Record_List_Items);
        for (std::size_t k = 0; k < legend; ++k) {
            std::uint8_t type = Io::Reading ? 0 : map.Legend_System_Types.Get_Item(static_cast<int>(k) + 1);
            std::string description = Io::Reading ? std::string() : map.Legend_Descriptions[k];
            io.Byte(type);
            io.String(description);
            if constexpr (Io::Reading) {
                map.Legend_System_Types.Add(type);
                map.Legend_Descriptions.push_back(std::move(description));
            }
        }
    }

    TbyteList Legend_System_Types;
    std::vector<std::string> Legend_Descriptions;  // parallel to the types

private:
    std::vector<std::unique_ptr<TQuadrant_Map_System>> systems_;
};

}  // namespace vantorex
