/*
 * Loads textures through a Texture_Uploader and tracks them in numbered slots.
 * Direct_X_Texture_Uploader makes each texture a new entry of the DirectX component's surface list
 * and destroys that entry on release. TTexture_List reuses free slots, tags each slot with a group
 * and keeps per-area content answers. Element 0 of slots_ is never used, so valid slots run
 * 1..Count. Each loaded texture is released on Free_Slot, Free_Group, Clear_All or destruction.
 */
#include "engine/texture_list.h"

#include <algorithm>

#include "engine/direct_x.h"
#include "foundation/debug_log.h"
#include "foundation/game_error.h"

namespace vantorex {

std::string Normalise_Media_Name(std::string_view name) {
    std::string result(name);
    // Only ASCII A-Z is lowered, so "A\B.BMP" becomes "a/b.bmp" and other bytes pass through
    // unchanged.
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '\\') c = '/';
    }
    return result;
}

// ---- Direct_X_Texture_Uploader

bool Direct_X_Texture_Uploader::Load_Texture(const std::string& file_name, Td3dTextr flags, Texture_Handle& texture,
                                             std::string& error) {
    try {
        // An entry of its own: a surface of the same file made by someone
        // else (with other flags, or let go with its owner) is not shared.
        texture.Surface_Index = direct_x_.CreateNewSurface(file_name, flags, true, 0, nullptr,
                                                           TdxSurfaceType::dxstTexture, TddSurfaceDimension::sdFromFile,
                                                           TdxMemoryType::dxmtAuto, 0, 0, 0, 0, 0);
    } catch (const Game_Error& failure) {
        // The handle is reset, leaving Surface_Index -1 and Surface null.
        error = failure.what();
        texture = {};
        return false;
    }
    // The pixels are read back from the entry that was just made.
    texture.Surface = direct_x_.GetSurfaceInterface(texture.Surface_Index);
    return true;
}

void Direct_X_Texture_Uploader::Release_Texture(const Texture_Handle& texture) {
    direct_x_.DestroySurface(texture.Surface_Index);
}

// ---- TTexture_List

TTexture_List::TTexture_List(Texture_Uploader& uploader)
    : Log([](const std::string& line) { Write_Debug_Log(line); }), uploader_(uploader), slots_(1) {}

// Releases every loaded texture still held.
TTexture_List::~TTexture_List() { Clear_All(); }

int TTexture_List::Find_Or_Load_Texture(const std::string& File_Name, std::uint8_t Group, std::uint8_t Transparency) {
    // The name alone, spelt exactly as asked, finds a texture; a slot whose
    // file could not be loaded is passed over so that the file is tried again.
    for (int slot = Count(); slot >= 1; --slot) {
        const Slot_Entry& entry = slots_[static_cast<std::size_t>(slot)];
        // Searches from the highest slot down; slots that failed to load never match, so their
        // file is tried again.
        if (entry.Used && entry.Loaded && entry.Texture.Surface && entry.Key == File_Name) return slot;
    }
    // Only Transparency 1 gives black transparency; 0, 2 and every other value give no flags.
    const Td3dTextr flags = Transparency == 1 ? d3dTRANSPARENTBLACK : 0;
    const std::string& key = File_Name;

    // Reuses the highest free slot. With none free a slot is appended: three used slots give slot
    // 4.
    int slot = Count();
    while (slot >= 1 && slots_[static_cast<std::size_t>(slot)].Used) --slot;
    if (slot < 1) {
        slots_.emplace_back();
        slot = Count();
    }
    Slot_Entry& entry = slots_[static_cast<std::size_t>(slot)];
    // Clears leftovers of a freed slot, including its content cache.
    entry = Slot_Entry{};
    entry.Used = true;
    entry.Group = Group;
    entry.Key = key;
    entry.Flags = flags;
    std::string error;
    entry.Loaded = uploader_.Load_Texture(File_Name, flags, entry.Texture, error);
    if (!entry.Loaded) {
        entry.Texture = {};
        // Logged once per name and flags for the list's lifetime, since Clear_All leaves reported_
        // alone.
        if (reported_.insert(key + '\n' + std::to_string(flags)).second && Log)
            Log("Texture_List: cannot load texture " + File_Name + (error.empty() ? "" : " - " + error));
    }
    // A failed load still returns its slot, marked Used but not Loaded.
    return slot;
}

const TTexture_List::Slot_Entry* TTexture_List::Used_Slot(int slot) const {
    // Rejects slot 0 and anything past Count.
    if (slot < 1 || slot > Count()) return nullptr;
    const Slot_Entry& entry = slots_[static_cast<std::size_t>(slot)];
    return entry.Used ? &entry : nullptr;
}

platform::Pixel_Surface* TTexture_List::Get_Slot_Texture(int Slot) const {
    const Slot_Entry* entry = Used_Slot(Slot);
    return entry && entry->Loaded ? entry->Texture.Surface : nullptr;
}

int TTexture_List::Get_Slot_Surface_Index(int Slot) const {
    const Slot_Entry* entry = Used_Slot(Slot);
    return entry && entry->Loaded ? entry->Texture.Surface_Index : -1;
}

std::uint8_t TTexture_List::Get_Slot_Group(int Slot) const {
    const Slot_Entry* entry = Used_Slot(Slot);
    return entry ? entry->Group : 0;
}

std::optional<Texture_Area> TTexture_List::Get_Slot_Content(int Slot, const Texture_Area& Area) const {
    const Slot_Entry* entry = Used_Slot(Slot);
    // Without a picture, the area is returned upright to match Non_Black_Area's form.
    if (!entry || !entry->Loaded || !entry->Texture.Surface)
        return Texture_Area{std::min(Area.U0, Area.U1), std::min(Area.V0, Area.V1), std::max(Area.U0, Area.U1),
                            std::max(Area.V0, Area.V1)};
    // Content is mutable, so this const query can fill the slot's cache.
    return entry->Content.Area(*entry->Texture.Surface, Area);
}

void TTexture_List::Free_Slot(int Slot) {
    if (!Used_Slot(Slot)) return;
    Slot_Entry& entry = slots_[static_cast<std::size_t>(Slot)];
    // Only a loaded texture has a surface entry to release; the reset slot stays in the vector for
    // reuse.
    if (entry.Loaded) uploader_.Release_Texture(entry.Texture);
    entry = Slot_Entry{};
}

void TTexture_List::Free_Group(std::uint8_t Group) {
    // Count stays fixed during the loop because Free_Slot never shrinks slots_.
    for (int slot = 1; slot <= Count(); ++slot) {
        const Slot_Entry& entry = slots_[static_cast<std::size_t>(slot)];
        if (entry.Used && entry.Group == Group) Free_Slot(slot);
    }
}

void TTexture_List::Clear_All() {
    for (int slot = 1; slot <= Count(); ++slot) Free_Slot(slot);
    // Shrinks back to the unused element 0 only after every slot is freed.
    slots_.resize(1);
}

}  // namespace vantorex
