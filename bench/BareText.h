// Text as the bare side of a benchmark builds it, the plain C++ way: UTF-8 bytes written into
// blocks of 2 MiB (the first of 64 KiB) kept once, with the end of each line (or cell), and the
// padding of a report cell. The benchmarks' texts are ASCII, so a byte counts one place as a
// character does.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class BareText {
  public:
    // Room for n more bytes in the current block; commit() the bytes written.
    char* room(size_t n) {
        if (blocks_.empty() || used_ + n > blockSize(blocks_.size() - 1)) {
            // A short text takes one small block; the bytes are written, never cleared first.
            const size_t size = std::max(n, blocks_.empty() ? kFirstBlock : kBlock);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            sizes_.push_back(size);
            filled_.push_back(0);
            used_ = 0;
        }
        return blocks_.back().get() + used_;
    }
    void commit(size_t n) {
        used_ += n;
        filled_.back() += n;
        total_ += n;
    }
    void append(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        commit(text.size());
    }
    // Ends a line (or a cell): its end is kept, as the view keeps where each line lies.
    void endLine() { ends_.push_back(total_); }
    // Appends a line built in a reused string and empties the string for the next.
    void takeLine(std::string& line) {
        append(line);
        endLine();
        line.clear();
    }
    size_t bytes() const { return total_; }
    size_t lines() const { return ends_.size(); }

    // The text as a view would give it, each line followed by '\n', in pieces to f(string_view).
    template <class F> void forEachPiece(F&& f) const {
        size_t at = 0, line = 0;
        for (size_t b = 0; b < blocks_.size(); ++b) {
            const char* bytes = blocks_[b].get();
            size_t from = 0;
            for (; line < ends_.size() && ends_[line] <= at + filled_[b]; ++line) {
                f(std::string_view(bytes + from, ends_[line] - at - from));
                f(std::string_view("\n", 1));
                from = ends_[line] - at;
            }
            f(std::string_view(bytes + from, filled_[b] - from));
            at += filled_[b];
        }
        for (; line < ends_.size(); ++line)
            f(std::string_view("\n", 1));
    }

  private:
    static constexpr size_t kFirstBlock = size_t(64) << 10;
    static constexpr size_t kBlock = size_t(2) << 20;
    size_t blockSize(size_t i) const { return sizes_[i]; }
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> sizes_;
    std::vector<size_t> filled_;
    std::vector<uint64_t> ends_;
    size_t used_ = 0;
    size_t total_ = 0;
};

namespace BareCell {

// A cell of width places: the text then blanks (align 0) or blanks then the text (align 1); a
// text as wide as the cell or wider is cut to width - 1 and followed by a blank.
inline void pad(std::string& out, std::string_view text, int width, int align) {
    const size_t w = size_t(width);
    if (text.size() >= w) {
        out.append(text.substr(0, w - 1));
        out += ' ';
    } else if (align == 0) {
        out.append(text);
        out.append(w - text.size(), ' ');
    } else {
        out.append(w - text.size(), ' ');
        out.append(text);
    }
}

// A figure in a cell: padded as pad() pads, but never cut; a figure as wide as the cell or wider
// is written whole with one separating blank.
inline void number(std::string& out, std::string_view text, int width, int align) {
    if (text.size() < size_t(width))
        pad(out, text, width, align);
    else if (align == 1)
        (out += ' ').append(text);
    else
        out.append(text) += ' ';
}

// Characters from..from+count-1 of a text, counted from 1.
inline std::string_view chars(std::string_view text, size_t from, size_t count) {
    return from >= 1 && from <= text.size() ? text.substr(from - 1, count) : std::string_view();
}

// The digits of a whole number.
inline void integer(std::string& out, long long value) {
    char digits[24];
    out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

// sign, then the amount with two decimals (half away from zero) and thousands grouped, a minus
// after the sign: "-###,###,##0.00".
inline void money(std::string& out, std::string_view sign, double amount) {
    out.append(sign);
    const long long cents = std::llround(std::fabs(amount) * 100);
    if (amount < 0 && cents != 0)
        out += '-';
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, cents / 100).ptr;
    const int whole = int(end - digits);
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    out += '.';
    out += char('0' + cents / 10 % 10);
    out += char('0' + cents % 10);
}

// A whole number, and an amount written by money(), as figures in a cell aligned right.
inline void integerCell(std::string& out, long long value, int width) {
    char digits[24];
    number(
        out,
        std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)),
        width, 1);
}
inline void moneyCell(std::string& out, std::string_view sign, double amount, int width) {
    thread_local std::string text;
    text.clear();
    money(text, sign, amount);
    number(out, text, width, 1);
}

} // namespace BareCell
