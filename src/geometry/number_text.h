// The text that the WKT and KML writers build: one growing UTF-8 buffer,
// and the text form of numbers and ordinates written into it.
//
// A float is written as the host's repr writes it (shortest digits that
// read back to the same double, ".0" on integral values, exponent form with
// at least two exponent digits when the decimal point would sit before the
// fifth place after it or beyond the sixteenth digit, "inf", "-inf", "nan").
// The shortest digits come from std::to_chars, which picks the same digits
// as the host's dtoa; the layout is the host's rule, applied here.
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <cstring>

namespace geometry::encoding {

// A growing byte buffer that numbers are formatted into in place.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    // Room for `n` more bytes at the end; write there, then commit the end.
    char* room(std::size_t n) {
        if (cap_ - size_ < n) grow(n);
        return data_ + size_;
    }
    void commit(char* end) { size_ = static_cast<std::size_t>(end - data_); }

    void put(char c) { *room(1) = c, ++size_; }
    void append(const char* p, std::size_t n) {
        std::memcpy(room(n), p, n);
        size_ += n;
    }
    void append(const char* s) { append(s, std::strlen(s)); }
    bool empty() const { return size_ == 0; }

    // The content as a text object.
    Ref text() const;

private:
    void grow(std::size_t n);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t cap_ = 0;
};

// repr(x) appended.
void append_double(TextBuffer& out, double x);

// The text form of one ordinate: an exact float or int as the host prints
// it, a text unchanged, anything else as str() gives it.
void append_ordinate(TextBuffer& out, PyObject* o);

// Every ordinate of a vertex, in the order the host's iteration gives them,
// joined by `sep`.
void append_vertex(TextBuffer& out, PyObject* vertex, char sep);

// Every vertex of a line, ring or multipoint, in the order the host's
// iteration gives them, joined by `between_vertices`, each vertex's
// ordinates joined by `between_ordinates`.
void append_vertices(TextBuffer& out, PyObject* vertices, char between_vertices, char between_ordinates);

// Text content appended as UTF-8 (lone surrogates pass through).
void append_text(TextBuffer& out, PyObject* text);

}  // namespace geometry::encoding
