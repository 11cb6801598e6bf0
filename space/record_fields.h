#pragma once
// A saved record's own fields, listed once. A class that saves fields after
// the base record lists them in one static member template,
//
//     template <class Self, class Io> static void Fields(Self& self, Io& io) {
//         io.Word(self.effect_);
//         io.Vector(self.drift_);
//         ...
//     }
//
// in the order the record keeps them; one call may name several fields of a
// kind in a row (io.Word(self.a_, self.b_)). Saving runs the list with a
// TRecord_Writer over a const object, loading with a TRecord_Reader, so what
// is written and what is read back cannot drift apart. Each call names how the
// field is stored (a word, a float, ...), which may be narrower than the
// member: a frame kept as a 32-bit integer is stored as a word.
//
// The reader sets each field as it reads it, but keeps the value the field
// had: until Keep() is called, its end puts every field it set back as it
// was. A record that ends early, or whose values the object refuses once it
// has them all, leaves the object's own fields as they were before the read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/value_stream.h"

namespace vantorex {

// The most items a counted list keeps: its count is a word.
inline constexpr std::size_t kMost_Record_List_Items = 65535;

class TRecord_Writer {
public:
    explicit TRecord_Writer(TValue_Writer& writer) : writer_(writer) {}

    template <class... T> void Bool(const T&... values) { Put<bool, Write_Bool>(values...); }
    template <class... T> void Byte(const T&... values) { Put<std::uint8_t, Write_Byte>(values...); }
    template <class... T> void Word(const T&... values) { Put<std::uint16_t, Write_Word>(values...); }
    template <class... T> void Integer(const T&... values) { Put<std::int32_t, Write_Integer>(values...); }
    template <class... T> void Float(const T&... values) { Put<double, Write_Float>(values...); }
    template <class... T> void Vector(const T&... values) { Put<D3DVECTOR, Write_Vector>(values...); }
    template <class... T> void Matrix(const T&... values) { Put<D3DMATRIX, Write_Matrix>(values...); }
    template <class... T> void D3D_Color(const T&... values) { Put<D3DCOLOR, Write_D3D_Color>(values...); }
    // A word count, then each item's fields as `item_fields(item, io)` lists
    // them; items past the most a count holds are not written.
    template <class T, class Item_Fields>
    void List(const std::vector<T>& items, Item_Fields item_fields) {
        const std::size_t count = std::min(items.size(), kMost_Record_List_Items);
        Write_Word(writer_, static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i) item_fields(items[i], *this);
    }

private:
    // Each value as the stream's typed value `Write` of type `Stored`, in
    // the order given.
    template <class Stored, auto Write, class... T>
    void Put(const T&... values) {
        (Write(writer_, static_cast<Stored>(values)), ...);
    }

    TValue_Writer& writer_;
};

class TRecord_Reader {
public:
    explicit TRecord_Reader(TValue_Reader& reader) : reader_(reader) {}
    ~TRecord_Reader() {
        if (!kept_) Put_Back();
    }
    TRecord_Reader(const TRecord_Reader&) = delete;
    TRecord_Reader& operator=(const TRecord_Reader&) = delete;

    // The fields read are the object's now: the end leaves them.
    void Keep() { kept_ = true; }

    template <class... T> void Bool(T&... fields) { Get<Read_Bool>(fields...); }
    template <class... T> void Byte(T&... fields) { Get<Read_Byte>(fields...); }
    template <class... T> void Word(T&... fields) { Get<Read_Word>(fields...); }
    template <class... T> void Integer(T&... fields) { Get<Read_Integer>(fields...); }
    template <class... T> void Float(T&... fields) { Get<Read_Float>(fields...); }
    template <class... T> void Vector(T&... fields) { Get<Read_Vector>(fields...); }
    template <class... T> void Matrix(T&... fields) { Get<Read_Matrix>(fields...); }
    template <class... T> void D3D_Color(T&... fields) { Get<Read_D3D_Color>(fields...); }
    template <class T, class Item_Fields>
    void List(std::vector<T>& items, Item_Fields item_fields) {
        const std::uint16_t count = Read_Word(reader_);
        // Each item is read before the next is made room for, so a count the
        // stream cannot hold fails at its end rather than reserving 65535
        // items.
        std::vector<T> read;
        for (int i = 0; i < count; ++i) {
            T item{};
            TRecord_Reader item_reader(reader_, Item_Reader{});
            item_fields(item, item_reader);
            read.push_back(item);
        }
        put_back_lists_.push_back([&items, old = std::move(items)]() mutable { items = std::move(old); });
        items = std::move(read);
    }

private:
    // An item's fields go into a new item, which has nothing to put back.
    struct Item_Reader {};
    TRecord_Reader(TValue_Reader& reader, Item_Reader) : reader_(reader), kept_(true), remember_(false) {}

    struct Saved_Field {
        void* Field;
        std::size_t Size;
        std::size_t At;  // where its old bytes are kept
    };

    // Each field from the stream's typed value `Read`, in the order given.
    template <auto Read, class... T>
    void Get(T&... fields) {
        (Take(fields, static_cast<T>(Read(reader_))), ...);
    }

    template <class T>
    void Take(T& field, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "a field put back as bytes");
        if (remember_) {
            const std::size_t at = old_bytes_.size();
            old_bytes_.resize(at + sizeof(T));
            std::memcpy(old_bytes_.data() + at, &field, sizeof(T));
            saved_.push_back({&field, sizeof(T), at});
        }
        field = value;
    }

    void Put_Back() noexcept {
        for (const Saved_Field& saved : saved_) std::memcpy(saved.Field, old_bytes_.data() + saved.At, saved.Size);
        for (auto& put_back : put_back_lists_) put_back();
    }

    TValue_Reader& reader_;
    bool kept_ = false;
    bool remember_ = true;
    std::vector<Saved_Field> saved_;
    std::vector<unsigned char> old_bytes_;
    std::vector<std::function<void()>> put_back_lists_;
};

}  // namespace vantorex
