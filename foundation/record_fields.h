#pragma once
// A saved record's fields, listed once. A record lists them in one static
// member template,
//
//     template <class Self, class Io> static void Fields(Self& self, Io& io) {
//         io.Word(self.effect_);
//         io.String(self.name_, self.sound_);
//         io.Record(self.mind_);        // a record inside this one
//         ...
//     }
//
// in the order the record keeps them. Saving runs the list with a
// TRecord_Writer over a const record, loading with a TRecord_Reader, so what
// is written and what is read back cannot drift apart (Write_Record and
// Read_Record run a whole record). Each call names how the fields are stored
// (a word, a float, a string ...), which may differ from the member: a frame
// kept as a 32-bit integer is stored as a word; a value read that its member
// cannot hold (a word above 255 into a byte) fails the read.
//
// What a call takes, by the member's type:
//  - a single value: the value;
//  - a std::array: each item in turn, no count (a fixed table);
//  - a std::vector or a value list (TWordList ...): a word count, then each
//    item (a list);
//  - for Record, a record with its own Fields, or an array or vector of them;
//    a std::unique_ptr to one is the word 0 for none, or 1 and the record.
// Reading that does more than read fields says so next to them:
//  - a count that picks how many follow: `n = io.Count(self.count_, most)`
//    (a count above `most` fails the read), then a plain loop over n;
//  - a kind or version that picks what follows: a plain `if` on the field
//    just read (the reader has set it before the `if` is reached);
//  - `io.Check([&] { ... })`: raises Game_Error for values the record cannot
//    take; run only when reading, at that point of the list;
//  - `io.On_Read(self, [](auto& s) { ... })`: mends fields read before it
//    (a name made lower case); run only when reading.
//  - `io.Version()` the file version ("1.00"), `io.Spare_String()` a string
//    the layout keeps room for and nothing uses;
//  - a field added in a later file version: `if (io.Since("1.01"))
//    io.Word(self.added_);` The writer writes it (it writes the newest
//    version), the reader reads it only from files of that version or later
//    and leaves the field as the record was made from an older one.
// `Io::Reading` tells the two apart where nothing above serves.
//
// The reader sets each field as it reads it and keeps nothing of what the
// field held: a read goes into a record made for it (Read_Record), which
// the record read takes over only once the read is whole. A record that ends
// early, or whose values a check refuses, so leaves the record as it was,
// and a Fields function may read into a local of its own.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {

// The most items a counted list keeps: its count is a word.
inline constexpr std::size_t kMost_Record_List_Items = 65535;

namespace record_fields {

template <class T> struct Is_Array : std::false_type {};
template <class T, std::size_t N> struct Is_Array<std::array<T, N>> : std::true_type {};
template <class T> struct Is_Vector : std::false_type {};
template <class T, class A> struct Is_Vector<std::vector<T, A>> : std::true_type {};
template <class T> struct Is_Owned : std::false_type {};
template <class T> struct Is_Owned<std::unique_ptr<T>> : std::true_type {};
// The game's own value lists (TWordList, TbyteList, TLongintList).
template <class T>
concept Value_List = requires(T list, typename T::value_type value) {
    T::Largest_Capacity;
    list.Add(value);
    list.Count();
};

[[noreturn]] void Too_Many_Items(std::size_t count);
[[noreturn]] void Count_Above_Most(std::size_t count, std::size_t most);
[[noreturn]] void List_Does_Not_Fit(std::size_t count);
[[noreturn]] void Unknown_Record_Mark(std::uint16_t mark);
[[noreturn]] void Value_Does_Not_Fit(long long value);

// A value read from the stream as its member's type; an integer the member
// cannot hold fails the read rather than wrap.
template <class T, class V>
T Member_Value(const V& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_integral_v<V> &&
                  !std::is_same_v<V, bool>) {
        if (!std::in_range<T>(value)) Value_Does_Not_Fit(static_cast<long long>(value));
    }
    return static_cast<T>(value);
}

inline void Write_Text(TValue_Writer& writer, const std::string& text) { Write_String(writer, text); }
inline std::string Read_Text(TValue_Reader& reader) { return Read_String(reader); }

}  // namespace record_fields

class TRecord_Writer {
public:
    static constexpr bool Reading = false;

    explicit TRecord_Writer(TValue_Writer& writer) : writer_(writer) {}

    template <class... T> void Bool(const T&... values) { (Put<bool, Write_Bool>(values), ...); }
    template <class... T> void Byte(const T&... values) { (Put<std::uint8_t, Write_Byte>(values), ...); }
    template <class... T> void Word(const T&... values) { (Put<std::uint16_t, Write_Word>(values), ...); }
    template <class... T> void Integer(const T&... values) { (Put<std::int32_t, Write_Integer>(values), ...); }
    template <class... T> void Float(const T&... values) { (Put<double, Write_Float>(values), ...); }
    template <class... T> void Vector(const T&... values) { (Put<D3DVECTOR, Write_Vector>(values), ...); }
    template <class... T> void Matrix(const T&... values) { (Put<D3DMATRIX, Write_Matrix>(values), ...); }
    template <class... T> void D3D_Color(const T&... values) { (Put<D3DCOLOR, Write_D3D_Color>(values), ...); }
    template <class... T> void String(const T&... values) {
        (Put<std::string, record_fields::Write_Text>(values), ...);
    }
    template <class... T> void Record(const T&... records) { (Put_Record(records), ...); }

    // A word count, then each item's fields as `item_fields(item, io)` lists
    // them. More items than a word counts raise ERange_Error before any is
    // written.
    template <class T, class Item_Fields>
    void List(const std::vector<T>& items, Item_Fields item_fields) {
        Put_Count(items.size());
        for (const T& item : items) item_fields(item, *this);
    }

    // The count as a word; answers how many follow. A count above `most`,
    // or above what a word holds, raises ERange_Error: a list the record
    // cannot keep is refused, not cut short.
    template <class T>
    std::size_t Count(const T& count, std::size_t most) {
        if (std::cmp_less(count, 0) || std::cmp_greater(count, std::min(most, kMost_Record_List_Items)))
            record_fields::Too_Many_Items(static_cast<std::size_t>(count));
        Write_Word(writer_, static_cast<std::uint16_t>(count));
        return static_cast<std::size_t>(count);
    }

    void Version() { Write_Version(writer_); }
    bool Since(std::string_view version) const { return writer_.Version().Since(version); }
    void Spare_String() { Write_String(writer_, ""); }
    template <class F> void Check(F&&) {}
    template <class Self, class F> void On_Read(Self&, F&&) {}

private:
    void Put_Count(std::size_t count) {
        if (count > kMost_Record_List_Items) record_fields::Too_Many_Items(count);
        Write_Word(writer_, static_cast<std::uint16_t>(count));
    }

    // The value as the stream's typed value `Write` of type `Stored`; a
    // table item by item, a list counted.
    template <class Stored, auto Write, class T>
    void Put(const T& value) {
        if constexpr (record_fields::Is_Array<T>::value) {
            for (const auto& item : value) Put<Stored, Write>(item);
        } else if constexpr (record_fields::Is_Vector<T>::value) {
            Put_Count(value.size());
            for (const auto& item : value) Put<Stored, Write>(item);
        } else if constexpr (record_fields::Value_List<T>) {
            Put_Count(static_cast<std::size_t>(value.Count()));
            for (const auto item : value) Put<Stored, Write>(item);
        } else if constexpr (std::is_same_v<Stored, std::string>) {
            Write(writer_, value);
        } else {
            Write(writer_, static_cast<Stored>(value));
        }
    }

    template <class T>
    void Put_Record(const T& record) {
        if constexpr (record_fields::Is_Array<T>::value) {
            for (const auto& item : record) Put_Record(item);
        } else if constexpr (record_fields::Is_Vector<T>::value) {
            Put_Count(record.size());
            for (const auto& item : record) Put_Record(item);
        } else if constexpr (record_fields::Is_Owned<T>::value) {
            Write_Word(writer_, record ? 1 : 0);
            if (record) Put_Record(*record);
        } else {
            T::Fields(record, *this);
        }
    }

    TValue_Writer& writer_;
};

class TRecord_Reader {
public:
    static constexpr bool Reading = true;

    explicit TRecord_Reader(TValue_Reader& reader) : reader_(reader) {}
    TRecord_Reader(const TRecord_Reader&) = delete;
    TRecord_Reader& operator=(const TRecord_Reader&) = delete;

    template <class... T> void Bool(T&... fields) { (Get<Read_Bool>(fields), ...); }
    template <class... T> void Byte(T&... fields) { (Get<Read_Byte>(fields), ...); }
    template <class... T> void Word(T&... fields) { (Get<Read_Word>(fields), ...); }
    template <class... T> void Integer(T&... fields) { (Get<Read_Integer>(fields), ...); }
    template <class... T> void Float(T&... fields) { (Get<Read_Float>(fields), ...); }
    template <class... T> void Vector(T&... fields) { (Get<Read_Vector>(fields), ...); }
    template <class... T> void Matrix(T&... fields) { (Get<Read_Matrix>(fields), ...); }
    template <class... T> void D3D_Color(T&... fields) { (Get<Read_D3D_Color>(fields), ...); }
    template <class... T> void String(T&... fields) { (Get<record_fields::Read_Text>(fields), ...); }
    template <class... T> void Record(T&... records) { (Get_Record(records), ...); }

    template <class T, class Item_Fields>
    void List(std::vector<T>& items, Item_Fields item_fields) {
        Get_List(items, [&](T& item, TRecord_Reader& io) { item_fields(item, io); });
    }

    // The count, refused above `most`; answers how many follow.
    template <class T>
    std::size_t Count(T& count, std::size_t most) {
        const std::uint16_t read = Read_Word(reader_);
        if (read > most) record_fields::Count_Above_Most(read, most);
        count = record_fields::Member_Value<T>(read);
        return read;
    }

    void Version() { Read_Version(reader_); }
    bool Since(std::string_view version) const { return reader_.Version().Since(version); }
    void Spare_String() { (void)Read_String(reader_); }
    template <class F> void Check(F&& check) { check(); }
    template <class Self, class F> void On_Read(Self& self, F&& mend) { mend(self); }

private:
    // The field from the stream's typed value `Read`; a table item by item,
    // a list counted.
    template <auto Read, class T>
    void Get(T& field) {
        if constexpr (record_fields::Is_Array<T>::value) {
            for (auto& item : field) Get<Read>(item);
        } else if constexpr (record_fields::Is_Vector<T>::value) {
            Get_List(field, [](auto& item, TRecord_Reader& io) { io.Get<Read>(item); });
        } else if constexpr (record_fields::Value_List<T>) {
            const std::uint16_t count = Read_List_Count();
            T read;
            for (int i = 0; i < count; ++i) read.Add(record_fields::Member_Value<typename T::value_type>(Read(reader_)));
            field = std::move(read);
        } else {
            field = record_fields::Member_Value<T>(Read(reader_));
        }
    }

    template <class T>
    void Get_Record(T& record) {
        if constexpr (record_fields::Is_Array<T>::value) {
            for (auto& item : record) Get_Record(item);
        } else if constexpr (record_fields::Is_Vector<T>::value) {
            Get_List(record, [](auto& item, TRecord_Reader& io) { io.Get_Record(item); });
        } else if constexpr (record_fields::Is_Owned<T>::value) {
            const std::uint16_t mark = Read_Word(reader_);
            if (mark > 1) record_fields::Unknown_Record_Mark(mark);
            T read;
            if (mark == 1) {
                read = std::make_unique<typename T::element_type>();
                Get_Record(*read);
            }
            record = std::move(read);
        } else {
            T::Fields(record, *this);
        }
    }

    // A list's count, refused when more items than bytes are left: every
    // item takes a byte at the least.
    std::uint16_t Read_List_Count() {
        const std::uint16_t count = Read_Word(reader_);
        if (count > reader_.Bytes_Left()) record_fields::List_Does_Not_Fit(count);
        return count;
    }

    template <class T, class Item_Fields>
    void Get_List(std::vector<T>& items, Item_Fields item_fields) {
        const std::uint16_t count = Read_List_Count();
        // Each item is read before the next is made room for, so a count the
        // stream cannot hold fails at its end rather than reserving room for
        // items that are not there.
        std::vector<T> read;
        for (int i = 0; i < count; ++i) {
            T item{};
            item_fields(item, *this);
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }

    TValue_Reader& reader_;
};

// A whole record, written or read by its one list of fields. The read goes
// into a new record, which the record takes only once it is whole: a read
// that fails leaves the record as it was. Both answer true, as the records'
// own save and load do.
template <class T>
bool Write_Record(TValue_Writer& writer, const T& record) {
    TRecord_Writer io(writer);
    io.Record(record);
    return true;
}

template <class T>
bool Read_Record(TValue_Reader& reader, T& record) {
    T read{};
    TRecord_Reader io(reader);
    io.Record(read);
    record = std::move(read);
    return true;
}

}  // namespace vantorex
