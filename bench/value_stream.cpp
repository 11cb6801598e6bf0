// The value stream against plain file I/O of the same bytes: writing about
// 1 MB of mixed values through the scrambler and into a saved file, and
// reading them back, each reported as a ratio to writing or reading the bytes
// with a plain buffered file (the "ratio" counter; the target is 3 or less).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/value_stream.h"

namespace {

using namespace vantorex;
using Clock = std::chrono::steady_clock;

struct Sample {
    std::vector<std::string> strings;
    std::vector<std::int32_t> integers;
    std::vector<double> floats;

    Sample() {
        // Names and texts of a typical saved game: mostly short, some long.
        for (int i = 0; i < 256; ++i) strings.push_back("Object " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 48), 'x'));
        std::uint32_t seed = 12345;
        for (int i = 0; i < 1024; ++i) {
            seed = seed * 1664525u + 1013904223u;
            integers.push_back(static_cast<std::int32_t>(seed) >> (i % 31));
            floats.push_back(static_cast<double>(static_cast<std::int32_t>(seed)) / 977.0);
        }
    }
};

const Sample& The_Sample() {
    static const Sample sample;
    return sample;
}

constexpr int Rounds = 11600;  // about 1 MB of records

void Write_Values(TValue_Writer& writer) {
    const Sample& sample = The_Sample();
    Write_Key_Header(writer, 3);
    Write_Version(writer);
    for (int i = 0; i < Rounds; ++i) {
        Write_Integer(writer, sample.integers[static_cast<std::size_t>(i) % 1024]);
        Write_Byte(writer, static_cast<std::uint8_t>(i));
        Write_Word(writer, static_cast<std::uint16_t>(i * 7));
        Write_Bool(writer, (i & 3) == 0);
        Write_Float(writer, sample.floats[static_cast<std::size_t>(i) % 1024]);
        Write_String(writer, sample.strings[static_cast<std::size_t>(i) % 256]);
        Write_Vector(writer, {1.0f, static_cast<float>(i), -3.5f});
    }
}

std::int64_t Read_Values(TValue_Reader& reader) {
    std::int64_t sum = 0;
    std::string text;
    Read_Key_Header(reader);
    Read_Version(reader);
    for (int i = 0; i < Rounds; ++i) {
        sum += Read_Integer(reader);
        sum += Read_Byte(reader);
        sum += Read_Word(reader);
        sum += Read_Bool(reader);
        sum += static_cast<std::int64_t>(Read_Float(reader));
        Read_String(reader, text);
        sum += static_cast<std::int64_t>(text.size());
        sum += static_cast<std::int64_t>(Read_Vector(reader).y);
    }
    return sum;
}

std::filesystem::path Bench_File(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("vantorex_bench_") + name + "_" + std::to_string(::getpid()));
}

void Plain_Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The whole file into memory in one read, as quickly as plain C I/O allows.
std::size_t Plain_Read(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::fseek(file, 0, SEEK_END);
    const auto size = static_cast<std::size_t>(std::ftell(file));
    std::rewind(file);
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size + 1);
    const std::size_t got = std::fread(bytes.get(), 1, size + 1, file);
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.get());
    return got;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_Write_Value_Stream(benchmark::State& state) {
    const auto stream_path = Bench_File("write_stream");
    const auto saved_path = Bench_File("write_saved");
    const auto plain_path = Bench_File("write_plain");
    TValue_Writer sizing;
    Write_Values(sizing);
    const std::vector<std::uint8_t> bytes(sizing.Bytes().begin(), sizing.Bytes().end());
    double stream_seconds = 0, saved_seconds = 0, plain_seconds = 0;
    for (auto _ : state) {
        // The values through the stream, written as plainly as the baseline.
        const auto start = Clock::now();
        TValue_Writer writer;
        writer.Reserve(bytes.size());
        Write_Values(writer);
        Plain_Write(stream_path, writer.Bytes());
        const auto streamed = Clock::now();
        // The game's own save: the same, then on the disk and renamed into place.
        TValue_Writer saver;
        saver.Reserve(bytes.size());
        Write_Values(saver);
        saver.Save_To_File(saved_path);
        const auto saved = Clock::now();
        Plain_Write(plain_path, bytes);
        const auto end = Clock::now();
        stream_seconds += Seconds(streamed - start);
        saved_seconds += Seconds(saved - streamed);
        plain_seconds += Seconds(end - saved);
        state.SetIterationTime(Seconds(streamed - start));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["ratio"] = plain_seconds > 0 ? stream_seconds / plain_seconds : 0;
    // The durable save adds the flush to the disk that protects the old file.
    state.counters["ratio_durable_save"] = plain_seconds > 0 ? saved_seconds / plain_seconds : 0;
    std::filesystem::remove(stream_path);
    std::filesystem::remove(saved_path);
    std::filesystem::remove(plain_path);
}
BENCHMARK(BM_Write_Value_Stream)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Read_Value_Stream(benchmark::State& state) {
    const auto path = Bench_File("read");
    TValue_Writer writer;
    Write_Values(writer);
    writer.Save_To_File(path);
    double stream_seconds = 0, plain_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        TValue_Reader reader = TValue_Reader::Load_From_File(path);
        benchmark::DoNotOptimize(Read_Values(reader));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(Plain_Read(path));
        const auto end = Clock::now();
        stream_seconds += Seconds(middle - start);
        plain_seconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * writer.Bytes().size()));
    state.counters["ratio"] = plain_seconds > 0 ? stream_seconds / plain_seconds : 0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_Read_Value_Stream)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The stream's own work without any file: encoding and decoding in memory.
void BM_Encode_Values_In_Memory(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        TValue_Writer writer;
        writer.Reserve(size);
        Write_Values(writer);
        size = writer.Bytes().size();
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Encode_Values_In_Memory)->Unit(benchmark::kMicrosecond);

void BM_Decode_Values_In_Memory(benchmark::State& state) {
    TValue_Writer writer;
    Write_Values(writer);
    for (auto _ : state) {
        TValue_Reader reader(writer.Bytes());
        benchmark::DoNotOptimize(Read_Values(reader));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * writer.Bytes().size()));
}
BENCHMARK(BM_Decode_Values_In_Memory)->Unit(benchmark::kMicrosecond);

}  // namespace
