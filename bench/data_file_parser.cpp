// How fast the data-file reader goes through a large file, against the floor
// of reading the same bytes and cutting them into lines; and how fast a loader
// finds its fields in a record.

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/data_file_parser.h"
#include "foundation/game_random.h"
#include "foundation/text.h"

namespace {

using namespace vantorex;

const char* const Field_Names[] = {
    "Class Name", "Name", "Description", "Allowed Vehicle Types", "Space Object XFile Name",
    "Picture Bitmap Index", "Placement Locations", "Default Repair Priority", "Tonnage Space Taken",
    "Tonnage Structure", "Level Minimum", "Illegal Cargo", "Event ID", "Base Credit Value", "Sound Filename",
    "Energy Consumption", "Weapon Type", "Weapon Target", "Weapon Damage Point Blank",
    "Weapon Damage Dec Per 10 Rng", "Weapon Damage Inc Per Level", "Weapon Maximum Range", "Weapon Damage Type",
    "Weapon Reload Rate MS", "Weapon Display Effect Name", "Weapon Explosion Effect Name",
    "Weapon Beam Burn Color", "Weapon Autofires", "Number of Effects", "Effect 1 Type", "Effect 1 Base Amount",
    "Effect 1 Amount Per Level", "Number of Requirements"};
constexpr int Field_Count = static_cast<int>(std::size(Field_Names));

// A file shaped like the game's content: records of ~33 fields with a
// comment, one blank line between records.
const std::string& Big_File() {
    static const std::string path = [] {
        Game_Random random(7);
        std::string text = "Generated components for the benchmark\r\n*BEGIN*\r\n// ----\r\n// ----\r\n";
        int record = 0;
        while (text.size() < 10u * 1024 * 1024) {
            ++record;
            text += "// component " + std::to_string(record) + "\r\n";
            for (int i = 0; i < Field_Count; ++i) {
                text += Field_Names[i];
                text += " := ";
                if (i % 3 == 0)
                    text += "Pulse Emitter Mk " + std::to_string(random.Below(100));
                else
                    text += std::to_string(random.Below(100000));
                text += "\r\n";
            }
            text += "\r\n";
        }
        text += "*END*\r\n";
        const auto file = std::filesystem::temp_directory_path() / "vantorex_bench_data_file.txt";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }();
    // The file goes when the program ends.
    static const struct Remover {
        ~Remover() {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    } remover;
    return path;
}

// The floor: read the whole file and cut it into lines.
std::size_t Read_And_Split(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat info {};
    fstat(fileno(file), &info);
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    std::size_t lines = 0, bytes = 0;
    const char* position = text.data();
    const char* end = position + text.size();
    while (position < end) {
        const char* newline = static_cast<const char*>(std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
        if (newline == nullptr) newline = end;
        std::string_view line(position, static_cast<std::size_t>(newline - position));
        benchmark::DoNotOptimize(line);
        bytes += line.size();
        ++lines;
        position = newline + 1;
    }
    return lines + bytes;
}

std::size_t Parse_All(const std::string& path) {
    TData_File_Parser parser(path);
    parser.Find_Begin();
    TData_Record record;
    std::size_t fields = 0;
    while (parser.Read_Record(record)) {
        fields += record.Fields().size();
        benchmark::DoNotOptimize(record.Fields().back());
        if (parser.End_Of_Data()) break;
    }
    return fields;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_Read_And_Split(benchmark::State& state) {
    const std::string& path = Big_File();
    for (auto _ : state) benchmark::DoNotOptimize(Read_And_Split(path));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Read_And_Split)->Unit(benchmark::kMillisecond);

// The parse of the whole file; "ratio_to_read_split" is its time over the
// floor's, both measured in turn in every iteration, best of each taken so a
// busy machine disturbs the ratio less (target: 2 or less).
void BM_Parse_File(benchmark::State& state) {
    const std::string& path = Big_File();
    double parse_seconds = 1e9, floor_seconds = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Read_And_Split(path));
        auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Parse_All(path));
        auto stop = std::chrono::steady_clock::now();
        floor_seconds = std::min(floor_seconds, Seconds(middle - start));
        parse_seconds = std::min(parse_seconds, Seconds(stop - middle));
        state.SetIterationTime(Seconds(stop - middle));
    }
    state.counters["ratio_to_read_split"] = parse_seconds / floor_seconds;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Parse_File)->UseManualTime()->Unit(benchmark::kMillisecond);

// A loader's inner loop: every field of a record asked for by name, spelt as
// the loader spells it (the file may use another case).
TData_File_Parser Lookup_Parser() {
    std::string text = "*BEGIN*\n\n\n";
    for (const char* name : Field_Names) text += Upper_Case(name) + " := 12\n";
    return TData_File_Parser::From_Text("lookup", text);
}

void BM_Field_Lookup(benchmark::State& state) {
    TData_File_Parser parser = Lookup_Parser();
    parser.Find_Begin();
    TData_Record record;
    parser.Read_Record(record);
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const char* name : Field_Names) {
            const TData_Field* field = record.Find(name);
            benchmark::DoNotOptimize(field);
            found += field != nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * Field_Count);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * Field_Count);
}
BENCHMARK(BM_Field_Lookup);

// The same look-ups as a scan comparing every name, last match winning.
void BM_Field_Lookup_Linear_Scan(benchmark::State& state) {
    TData_File_Parser parser = Lookup_Parser();
    parser.Find_Begin();
    TData_Record record;
    parser.Read_Record(record);
    for (auto _ : state) {
        for (const char* name : Field_Names) {
            const TData_Field* found = nullptr;
            for (const auto& field : record.Fields())
                if (Same_Text(field.Name, name)) found = &field;
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * Field_Count);
}
BENCHMARK(BM_Field_Lookup_Linear_Scan);

// A whole load of the big file by a loader that reads every field of every
// record, as content loaders do.
class Every_Field_Loader : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;
    std::int64_t total = 0;

protected:
    void Process_Record(int) override {
        std::string text;
        std::int32_t number = 0;
        for (int i = 0; i < Field_Count; ++i) {
            if (i % 3 == 0) {
                if (Get_String(Field_Names[i], text)) total += static_cast<std::int64_t>(text.size());
            } else if (Get_Integer(Field_Names[i], number)) {
                total += number;
            }
        }
    }
};

void BM_Load_File(benchmark::State& state) {
    const std::string& path = Big_File();
    double load_seconds = 1e9, floor_seconds = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Read_And_Split(path));
        auto middle = std::chrono::steady_clock::now();
        Every_Field_Loader loader(path);
        loader.Load_File();
        benchmark::DoNotOptimize(loader.total);
        if (!loader.Get_Error_List().empty() || !loader.Get_Conversion_Warnings().empty())
            state.SkipWithError("the generated file should load cleanly");
        auto stop = std::chrono::steady_clock::now();
        floor_seconds = std::min(floor_seconds, Seconds(middle - start));
        load_seconds = std::min(load_seconds, Seconds(stop - middle));
        state.SetIterationTime(Seconds(stop - middle));
    }
    state.counters["ratio_to_read_split"] = load_seconds / floor_seconds;
}
BENCHMARK(BM_Load_File)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
