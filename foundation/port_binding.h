#pragma once
// One port of a context as the game's assembly checks it and its test reads
// it: the port's name, whether it is bound and to what, and whether the game
// needs it.
//
// A context declares each of its ports once, in a list macro whose every
// line is PORT(type, name, need): VANTOREX_EVENT_CONTEXT_PORTS(PORT) holds
// PORT(TCampaign*, Campaign, Game), PORT(TJobs_Port*, Jobs, Game_Not_Tools)
// and the rest of the event context's.
//
// The struct makes each a member with VANTOREX_PORT_MEMBER (null, or an
// empty function), and the function that lists its ports makes each an entry
// with VANTOREX_PORT_BINDING, named as its member, from a context called
// `ports`. A port added to the list is a member, and the assembly's check and
// the assembly test see it.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vantorex {

enum class TPort_Need {
    // The running game fails to start (or to take a world into play)
    // without it.
    Game,
    // The game binds it, but a headless tool of vantorex-data runs without
    // it; what needs it then does nothing.
    Game_Not_Tools,
    // Not the assembly's to bind: a test's hook, or set by the operation
    // that uses it.
    Not_Assembly,
};

struct TPort_Binding {
    std::string_view Name;
    bool Bound = false;
    // What the port is bound to (the dynamic type for an object), null when
    // it is not bound or is a function.
    const std::type_info* Type = nullptr;
    TPort_Need Need = TPort_Need::Game;
};

template <typename T>
TPort_Binding Port_Binding(std::string_view name, T* port, TPort_Need need = TPort_Need::Game) {
    TPort_Binding binding{name, port != nullptr, nullptr, need};
    if (port) binding.Type = &typeid(*port);
    return binding;
}

template <typename R, typename... A>
TPort_Binding Port_Binding(std::string_view name, const std::function<R(A...)>& port,
                           TPort_Need need = TPort_Need::Game) {
    return {name, static_cast<bool>(port), nullptr, need};
}

#define VANTOREX_PORT_MEMBER(type, name, need) type name{};
#define VANTOREX_PORT_BINDING(type, name, need) Port_Binding(#name, ports.name, TPort_Need::need),

// The names of the ports the game needs that are not bound, with `what` in
// front of each: "simulation context Sound". Without `tools_lack`, only
// those a headless tool needs too.
inline std::vector<std::string> Unbound_Game_Ports(const std::vector<TPort_Binding>& ports, std::string_view what,
                                                   bool tools_lack = true) {
    std::vector<std::string> names;
    for (const TPort_Binding& port : ports)
        if (!port.Bound && (port.Need == TPort_Need::Game || (tools_lack && port.Need == TPort_Need::Game_Not_Tools)))
            names.push_back(std::string(what) + " " + std::string(port.Name));
    return names;
}

}  // namespace vantorex
