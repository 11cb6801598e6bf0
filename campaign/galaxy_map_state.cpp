/*
 * Implements the campaign's galaxy map list: lookups by position, name or id, edits to a system's
 * type and to link types, filling the list from a quadrant-map definition file, and its section of
 * the campaign stream. Systems are held by unique_ptr in the order they were added, so a returned
 * pointer stays valid while the list grows. The name and id searches walk from the back, so the
 * system added last wins. Stream save and load hand off to the shared Saved and Loaded helpers,
 * which use the Fields template in the header.
 */
#include "campaign/galaxy_map_state.h"

#include <algorithm>

#include "database/quadrant_map.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {


TQuadrant_Map_System* TQuadrant_Map_System_List::Get_Quadrant_System(int index) const {
    // Positions are 1-based: index 1 is systems_[0], and 0, negative indexes and anything past
    // Count give null.
    if (index < 1 || index > Count()) return nullptr;
    return systems_[static_cast<std::size_t>(index - 1)].get();
}

TQuadrant_Map_System* TQuadrant_Map_System_List::Find_Quadrant_System(std::string_view name) const {
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        if (Same_Text((*it)->Name, name)) return it->get();
    return nullptr;
}

TQuadrant_Map_System* TQuadrant_Map_System_List::Find_Quadrant_System_By_Id(std::uint16_t id) const {
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        if ((*it)->System_Id == id) return it->get();
    return nullptr;
}

TQuadrant_Map_System& TQuadrant_Map_System_List::Add_System(TQuadrant_Map_System system) {
    systems_.push_back(std::make_unique<TQuadrant_Map_System>(std::move(system)));
    return *systems_.back();
}

void TQuadrant_Map_System_List::Set_Quad_System_Type(std::string_view system_name, std::string_view type_name) {
    TQuadrant_Map_System* system = Find_Quadrant_System(system_name);
    if (system == nullptr) return;
    // Code_Of gives an empty optional for an unknown name, which leaves the type as it was.
    if (const auto code = Quadrant_System_Type_Names.Code_Of(type_name))
        system->System_Type = static_cast<std::uint8_t>(*code);
}

void TQuadrant_Map_System_List::Set_Quad_Link_Types(std::string_view system_name, std::string_view link_type_name) {
    TQuadrant_Map_System* system = Find_Quadrant_System(system_name);
    const auto code = Quadrant_Link_Type_Names.Code_Of(link_type_name);
    if (system == nullptr || !code) return;
    const auto type = static_cast<std::uint8_t>(*code);
    // Every outgoing link of the system takes the type first. The types list sets the bound, so
    // ids past its end are not touched.
    for (int k = 1; k <= system->Link_Types.Count(); ++k) system->Link_Types.Set_Item(k, type);
    // Next, every system, the named one included, is scanned for links whose target is this
    // system. Only indexes present in both parallel lists are looked at; for example, 5 ids and 4
    // types scan 4.
    for (const auto& other : systems_) {
        const int links = std::min(other->Linked_System_Ids.Count(), other->Link_Types.Count());
        for (int k = 1; k <= links; ++k)
            if (other->Linked_System_Ids.Get_Item(k) == system->System_Id) other->Link_Types.Set_Item(k, type);
    }
}

bool TQuadrant_Map_System_List::Build_From_Quadrant_Map(const std::string& file_name) {
    // The list is cleared first, so a failed load returns false with an empty map rather than the
    // old one.
    Clear();
    std::unique_ptr<TClass_Quadrant_Map> header;
    TDefinition_Set<TClass_Quadrant_Map_System> definitions;
    TClass_Quadrant_Map_System_Data_File_Loader loader(file_name, header, definitions);
    // On failure this returns before any system is copied.
    if (!Load_And_Report(loader, Error_Headers::Quadrant_Map)) return false;
    for (int i = 1; i <= definitions.Count(); ++i) {
        const TClass_Quadrant_Map_System* d = definitions.Get(i);
        // Null definitions are skipped, so list positions need not match definition indexes.
        if (d == nullptr) continue;
        TQuadrant_Map_System s;
        s.System_Id = d->System_ID;
        s.Name = d->System_Name;
        s.System_Type = d->System_Type;
        s.X = d->X;
        s.Y = d->Y;
        s.Visible = d->Visible;
        // Only links with both an id and a type are copied, so the lists stay parallel.
        const int links = d->Usable_Link_Count();
        // Link_Count records the links actually copied, not the definition's raw count.
        s.Link_Count = static_cast<std::uint16_t>(links);
        for (int k = 1; k <= links; ++k) {
            s.Linked_System_Ids.Add(d->Link_System_ID(k));
            s.Link_Types.Add(d->Link_Type(k));
        }
        s.Text_Lines = d->Text_Lines;
        // The stored counts are taken from the copied vectors, so they match the lists that Fields
        // writes.
        s.Text_Line_Count = static_cast<std::uint16_t>(s.Text_Lines.size());
        s.Icons = d->Icons;
        s.Icon_Count = static_cast<std::uint16_t>(s.Icons.size());
        Add_System(std::move(s));
    }
    // Legend items are appended in pairs, which keeps types and descriptions parallel; with no
    // header the legend stays empty.
    if (header) {
        for (int k = 1; k <= header->Usable_Legend_Item_Count(); ++k) {
            Legend_System_Types.Add(header->Legend_System_Type(k));
            Legend_Descriptions.push_back(header->Legend_Description(k));
        }
    }
    return true;
}

bool TQuadrant_Map_System_List::Save_To_Stream(TValue_Writer& w) const { return Saved(w, *this); }

bool TQuadrant_Map_System_List::Load_From_Stream(TValue_Reader& r) { return Loaded(r, *this); }

}  // namespace vantorex
