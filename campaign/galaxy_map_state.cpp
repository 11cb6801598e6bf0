#include "campaign/galaxy_map_state.h"

#include <algorithm>

#include "database/quadrant_map.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

std::uint16_t Checked_Count(std::size_t count, const char* what) {
    if (count > 0xFFFF) throw Game_Error(std::string("too many ") + what + " on the galaxy map to save");
    return static_cast<std::uint16_t>(count);
}

}  // namespace

TQuadrant_Map_System* TQuadrant_Map_System_List::Get_Quadrant_System(int index) const {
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
    if (const auto code = Quadrant_System_Type_Names.Code_Of(type_name))
        system->System_Type = static_cast<std::uint8_t>(*code);
}

void TQuadrant_Map_System_List::Set_Quad_Link_Types(std::string_view system_name, std::string_view link_type_name) {
    TQuadrant_Map_System* system = Find_Quadrant_System(system_name);
    const auto code = Quadrant_Link_Type_Names.Code_Of(link_type_name);
    if (system == nullptr || !code) return;
    const auto type = static_cast<std::uint8_t>(*code);
    for (int k = 1; k <= system->Link_Types.Count(); ++k) system->Link_Types.Set_Item(k, type);
    for (const auto& other : systems_) {
        const int links = std::min(other->Linked_System_Ids.Count(), other->Link_Types.Count());
        for (int k = 1; k <= links; ++k)
            if (other->Linked_System_Ids.Get_Item(k) == system->System_Id) other->Link_Types.Set_Item(k, type);
    }
}

bool TQuadrant_Map_System_List::Build_From_Quadrant_Map(const std::string& file_name) {
    Clear();
    std::unique_ptr<TClass_Quadrant_Map> header;
    TDefinition_Set<TClass_Quadrant_Map_System> definitions;
    TClass_Quadrant_Map_System_Data_File_Loader loader(file_name, header, definitions);
    if (!Load_And_Report(loader, Error_Headers::Quadrant_Map)) return false;
    for (int i = 1; i <= definitions.Count(); ++i) {
        const TClass_Quadrant_Map_System* d = definitions.Get(i);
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
        s.Link_Count = static_cast<std::uint16_t>(links);
        for (int k = 1; k <= links; ++k) {
            s.Linked_System_Ids.Add(d->Link_System_ID(k));
            s.Link_Types.Add(d->Link_Type(k));
        }
        s.Text_Lines = d->Text_Lines;
        s.Text_Line_Count = static_cast<std::uint16_t>(s.Text_Lines.size());
        s.Icons = d->Icons;
        s.Icon_Count = static_cast<std::uint16_t>(s.Icons.size());
        Add_System(std::move(s));
    }
    if (header) {
        for (int k = 1; k <= header->Usable_Legend_Item_Count(); ++k) {
            Legend_System_Types.Add(header->Legend_System_Type(k));
            Legend_Descriptions.push_back(header->Legend_Description(k));
        }
    }
    return true;
}

bool TQuadrant_Map_System_List::Save_To_Stream(TValue_Writer& w) const {
    Write_Word(w, Checked_Count(systems_.size(), "systems"));
    for (const auto& s : systems_) {
        Write_Word(w, s->System_Id);
        Write_String(w, s->Name);
        Write_Byte(w, s->System_Type);
        Write_Word(w, s->X);
        Write_Word(w, s->Y);
        Write_Bool(w, s->Visible);
        Write_Word(w, s->Link_Count);
        Write_Word(w, s->Text_Line_Count);
        Write_Word(w, s->Icon_Count);
        Write_Word_List(w, s->Linked_System_Ids);
        Write_Byte_List(w, s->Link_Types);
        Write_Strings(w, s->Text_Lines);
        Write_Strings(w, s->Icons);
    }
    const std::size_t legend = std::min<std::size_t>(Legend_System_Types.Count(), Legend_Descriptions.size());
    Write_Word(w, Checked_Count(legend, "legend items"));
    for (std::size_t k = 0; k < legend; ++k) {
        Write_Byte(w, Legend_System_Types.Get_Item(static_cast<int>(k) + 1));
        Write_String(w, Legend_Descriptions[k]);
    }
    return true;
}

bool TQuadrant_Map_System_List::Load_From_Stream(TValue_Reader& r) {
    std::vector<std::unique_ptr<TQuadrant_Map_System>> systems;
    const std::uint16_t count = Read_Word(r);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<TQuadrant_Map_System>();
        s->System_Id = Read_Word(r);
        Read_String(r, s->Name);
        s->System_Type = Read_Byte(r);
        s->X = Read_Word(r);
        s->Y = Read_Word(r);
        s->Visible = Read_Bool(r);
        s->Link_Count = Read_Word(r);
        s->Text_Line_Count = Read_Word(r);
        s->Icon_Count = Read_Word(r);
        Read_Word_List(r, s->Linked_System_Ids);
        Read_Byte_List(r, s->Link_Types);
        Read_Strings(r, s->Text_Lines);
        Read_Strings(r, s->Icons);
        systems.push_back(std::move(s));
    }
    TbyteList types;
    std::vector<std::string> descriptions;
    const std::uint16_t legend = Read_Word(r);
    for (int k = 0; k < legend; ++k) {
        types.Add(Read_Byte(r));
        descriptions.push_back(Read_String(r));
    }
    systems_ = std::move(systems);
    Legend_System_Types = std::move(types);
    Legend_Descriptions = std::move(descriptions);
    return true;
}

}  // namespace vantorex
