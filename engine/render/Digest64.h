#pragma once
// A 64-bit digest (FNV-1a) of the values that decide a picture: equal
// inputs give equal digests, and different ones differ but for a chance of
// one in 2^64. Values are taken by their bytes, so give it only types
// without padding (floats, vectors, matrices, integers, pointers).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace lex {

class Digest64 {
public:
    Digest64& Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value ^= bytes[i];
            _value *= 0x100000001b3ull;
        }
        return *this;
    }
    template <typename T>
        requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
    Digest64& Add(T value) {
        return Add(&value, sizeof(value));
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

}  // namespace lex
