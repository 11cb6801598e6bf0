#pragma once
// One scripted event of the campaign: triggers joined by a conditional, and
// the results it carries out when it runs.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"

namespace vantorex {

class TEvent_Class;

// A trigger or a result: its type code and four parameters (the events file
// gives up to three; job acceptance sets the fourth).
struct TCampaign_Event_Part {
    std::uint8_t Type = 0;
    std::array<std::string, 4> Params;

    const std::string& Param(int k) const { return Params[static_cast<std::size_t>(k - 1)]; }
    friend bool operator==(const TCampaign_Event_Part&, const TCampaign_Event_Part&) = default;

    template <class Self, class Io>
    static void Fields(Self& part, Io& io) {
        io.Byte(part.Type);
        io.String(part.Params);
    }
};
struct TCampaign_Event_Trigger : TCampaign_Event_Part {};
struct TCampaign_Event_Result : TCampaign_Event_Part {};

class TCampaign_Event {
public:
    virtual ~TCampaign_Event() = default;

    std::string Name;
    std::uint16_t Group_Id = 0;
    bool Enabled = false;
    bool Permanent = false;
    std::string Map;  // "Event Triggered Only On Map": kept and saved, not consulted
    std::string Conditional;
    std::vector<TCampaign_Event_Trigger> Triggers;
    std::vector<TCampaign_Event_Result> Results;

    int Trigger_Count() const { return static_cast<int>(Triggers.size()); }
    int Result_Count() const { return static_cast<int>(Results.size()); }
    // Append one and answer the new count.
    int Add_Trigger(std::uint8_t type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                    std::string p4 = {});
    int Add_Result(std::uint8_t type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                   std::string p4 = {});
    int Add_Trigger(Event_Trigger_Type type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                    std::string p4 = {}) {
        return Add_Trigger(static_cast<std::uint8_t>(type), std::move(p1), std::move(p2), std::move(p3), std::move(p4));
    }
    int Add_Result(Event_Result_Type type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                   std::string p4 = {}) {
        return Add_Result(static_cast<std::uint8_t>(type), std::move(p1), std::move(p2), std::move(p3), std::move(p4));
    }

    void Copy_From_Definition(const TEvent_Class& definition);
    void Save_To_Stream(TValue_Writer& writer) const;
    void Load_From_Stream(TValue_Reader& reader);

    template <class Self, class Io>
    static void Fields(Self& event, Io& io) {
        io.String(event.Name);
        io.Word(event.Group_Id);
        io.Bool(event.Enabled, event.Permanent);
        io.String(event.Map, event.Conditional);
        io.Record(event.Triggers, event.Results);
    }
};

// The events job acceptance builds.
class TWriteable_Campaign_Event : public TCampaign_Event {};

}  // namespace vantorex
