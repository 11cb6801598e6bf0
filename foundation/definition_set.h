#pragma once
// The container every definition set of the game keeps its definitions in:
// positions 1 .. Count, position 0 never used, so a definition's position is
// its ID everywhere (saved games and other files refer to definitions by it).
// A position may be empty (a record that gave no definition keeps its place);
// readers skip empty positions.

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

template <class Definition>
class TDefinition_Set {
public:
    TDefinition_Set() = default;
    TDefinition_Set(TDefinition_Set&& other) noexcept : slots_(std::exchange(other.slots_, Make_Empty())) {}
    TDefinition_Set& operator=(TDefinition_Set&& other) noexcept {
        if (this != &other) slots_ = std::exchange(other.slots_, Make_Empty());
        return *this;
    }

    // The highest position in use (0 when empty).
    int Count() const { return static_cast<int>(slots_.size()) - 1; }
    bool Empty() const { return Count() == 0; }

    // Frees every definition; Count becomes 0.
    void Clear() {
        slots_.clear();
        slots_.emplace_back();
    }

    // Frees the definition at `index` (1 .. Count) and moves the later ones
    // down one position; raises EListError outside.
    void Delete(int index) {
        if (index < 1 || index > Count()) throw EListError();
        slots_.erase(slots_.begin() + index);
    }

    // Puts a definition at position Count + 1 and returns that position.
    int Add(std::unique_ptr<Definition> definition) {
        slots_.push_back(std::move(definition));
        return Count();
    }

    // Puts a definition at `index` (1 or more), replacing what was there;
    // positions between the old Count and `index` stay empty.
    Definition& Place(int index, std::unique_ptr<Definition> definition) {
        if (index < 1 || !definition) throw EListError();
        if (index > Count()) slots_.resize(static_cast<std::size_t>(index) + 1);
        slots_[static_cast<std::size_t>(index)] = std::move(definition);
        return *slots_[static_cast<std::size_t>(index)];
    }

    // Makes positions up to `count` exist (new ones empty); never shrinks.
    void Reserve_Positions(int count) {
        if (count > Count()) slots_.resize(static_cast<std::size_t>(count) + 1);
    }

    // The definition at `index`; nullptr for 0, an empty position or an index
    // outside 1 .. Count.
    Definition* Get(int index) const {
        if (index < 1 || index > Count()) return nullptr;
        return slots_[static_cast<std::size_t>(index)].get();
    }

    // The definition at `index`; raises EListError where Get gives nullptr.
    Definition& At(int index) const {
        Definition* definition = Get(index);
        if (definition == nullptr) throw EListError();
        return *definition;
    }
    Definition& operator[](int index) const { return At(index); }

    // First position whose name (name_of(definition)) equals `name` without
    // regard to ASCII case; 0 when none does.
    template <class Name_Of>
    int Find_By_Name(std::string_view name, Name_Of name_of) const {
        for (int index = 1; index <= Count(); ++index)
            if (const Definition* definition = Get(index); definition && Same_Text(name_of(*definition), name))
                return index;
        return 0;
    }

    // Every matching position in order (for sets that pick among equal names).
    template <class Name_Of>
    std::vector<int> Find_All_By_Name(std::string_view name, Name_Of name_of) const {
        std::vector<int> matches;
        for (int index = 1; index <= Count(); ++index)
            if (const Definition* definition = Get(index); definition && Same_Text(name_of(*definition), name))
                matches.push_back(index);
        return matches;
    }

    // Last position whose name equals `name` exactly, letter case included; 0 when none.
    template <class Name_Of>
    int Find_Last_Exact(std::string_view name, Name_Of name_of) const {
        for (int index = Count(); index >= 1; --index)
            if (const Definition* definition = Get(index); definition && std::string_view(name_of(*definition)) == name)
                return index;
        return 0;
    }

    // Visits every non-empty position in order: visit(index, definition).
    template <class Visit>
    void For_Each(Visit visit) const {
        for (int index = 1; index <= Count(); ++index)
            if (Definition* definition = Get(index)) visit(index, *definition);
    }

private:
    std::vector<std::unique_ptr<Definition>> slots_ = Make_Empty();

    static std::vector<std::unique_ptr<Definition>> Make_Empty() {
        std::vector<std::unique_ptr<Definition>> slots;
        slots.emplace_back();  // position 0
        return slots;
    }
};

}  // namespace vantorex
