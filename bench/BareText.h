// Text as the bare side of a benchmark builds it, the plain C++ way: UTF-8 bytes written into
// blocks of 2 MiB (the first of 64 KiB) kept once, with the end of each line (or cell), and the
// padding of a report cell. The busy shop's texts are ASCII, so a byte counts one place as a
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
            used_ = 0;
        }
        return blocks_.back().get() + used_;
    }
    void commit(size_t n) {
        used_ += n;
        total_ += n;
    }
    void append(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        commit(text.size());
    }
    // Ends a line (or a cell): its end is kept, as the view keeps where each line lies.
    void endLine() { ends_.push_back(total_); }
    size_t bytes() const { return total_; }
    size_t lines() const { return ends_.size(); }

  private:
    static constexpr size_t kFirstBlock = size_t(64) << 10;
    static constexpr size_t kBlock = size_t(2) << 20;
    size_t blockSize(size_t i) const { return sizes_[i]; }
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> sizes_;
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

} // namespace BareCell
