#pragma once
// One port of a context as the game's assembly checks it and its test reads
// it: the port's name, whether it is bound and to what, and whether the game
// needs it. Each context struct has a function next to it that lists every
// one of its ports; the list is kept whole by a size check beside it, so a
// port added to the struct must be added to the list, and from there the
// assembly's check and the assembly test see it.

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
