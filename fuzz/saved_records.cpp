// Fuzz target: the saved structures read through the value stream. The first
// byte picks the structure (game options, an effect list, a speech table, a
// mesh class, the camera block), the rest is the stream. A damaged stream
// raises Game_Error and leaves the structure as it was; what loads saves and
// loads back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "database/speech_class.h"
#include "database/xfile_class.h"
#include "engine/component.h"
#include "engine/direct_x.h"
#include "foundation/effect_list.h"
#include "foundation/game_error.h"
#include "foundation/game_options.h"
#include "foundation/value_stream.h"
#include "platform/headless_platform.h"
#include "shell/display_object.h"

namespace {

using namespace vantorex;
using Bytes = std::vector<std::uint8_t>;

template <class Save>
Bytes Saved(const Save& save) {
    TValue_Writer writer;
    save(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Loads the stream into `target` and checks the two promises: a refused
// stream changes nothing; an accepted one round-trips.
template <class Target, class Save, class Load, class Make>
void Check(const std::uint8_t* data, std::size_t size, Target& target, const Save& save, const Load& load,
           const Make& make) {
    const Bytes before = Saved([&](TValue_Writer& w) { save(target, w); });
    TValue_Reader reader(data, size);
    try {
        load(target, reader);
    } catch (const Game_Error&) {
        if (Saved([&](TValue_Writer& w) { save(target, w); }) != before) __builtin_trap();
        return;
    }
    const Bytes first = Saved([&](TValue_Writer& w) { save(target, w); });
    auto copy = make();
    TValue_Reader again(first.data(), first.size());
    load(*copy, again);
    if (!again.At_End()) __builtin_trap();
    if (Saved([&](TValue_Writer& w) { save(*copy, w); }) != first) __builtin_trap();
}

// The display object the camera block belongs to, on a DirectX component
// that is never started. Made once: each run puts the camera back first.
struct Camera_Host {
    platform::Headless_Platform platform;
    TComponent form;
    TWDirectX direct_x{&form, platform};
    TDisplay_Object display{direct_x, &form, nullptr};
    Bytes fresh_camera = Saved([&](TValue_Writer& w) { display.Save_Camera_State(w); });

    std::unique_ptr<TDisplay_Object> Make() { return std::make_unique<TDisplay_Object>(direct_x, &form, nullptr); }
    void Reset() {
        TValue_Reader reader(fresh_camera.data(), fresh_camera.size());
        display.Load_Camera_State(reader);
    }
};

Camera_Host& Camera() {
    static Camera_Host host;
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* stream = data + 1;
    const std::size_t stream_size = size - 1;
    switch (data[0] % 5) {
        case 0: {
            TGame_Options options;
            Check(
                stream, stream_size, options, [](TGame_Options& o, TValue_Writer& w) { Write_Game_Options(w, o); },
                [](TGame_Options& o, TValue_Reader& r) { Read_Game_Options(r, o); },
                [] { return std::make_unique<TGame_Options>(); });
            break;
        }
        case 1: {
            TEffect_List effects;
            effects.Add_Effect(3, 1.5, 0.25);
            Check(
                stream, stream_size, effects, [](TEffect_List& e, TValue_Writer& w) { e.Save_Effect_List(w); },
                [](TEffect_List& e, TValue_Reader& r) { e.Load_Effect_List(r); },
                [] { return std::make_unique<TEffect_List>(); });
            break;
        }
        case 2: {
            TSpeech_Class table;
            table.Add_Row("race", "", "", "", 1, 2, 50, "Hail.");
            Check(
                stream, stream_size, table, [](TSpeech_Class& t, TValue_Writer& w) { t.Save_Speech_Class(w); },
                [](TSpeech_Class& t, TValue_Reader& r) { t.Load_Speech_Class(r); },
                [] { return std::make_unique<TSpeech_Class>(); });
            break;
        }
        case 3: {
            TClass_XFile mesh;
            mesh.Name = "Hull";
            Check(
                stream, stream_size, mesh,
                [](TClass_XFile& m, TValue_Writer& w) { Save_XFile_Class_To_Stream(m, w); },
                [](TClass_XFile& m, TValue_Reader& r) { Load_XFile_Class_From_Stream(m, r); },
                [] { return std::make_unique<TClass_XFile>(); });
            break;
        }
        default: {
            Camera_Host& host = Camera();
            host.Reset();
            Check(
                stream, stream_size, host.display,
                [](TDisplay_Object& d, TValue_Writer& w) { d.Save_Camera_State(w); },
                [](TDisplay_Object& d, TValue_Reader& r) { d.Load_Camera_State(r); }, [&] { return host.Make(); });
            break;
        }
    }
    return 0;
}
