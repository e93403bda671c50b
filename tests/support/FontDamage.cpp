/*
 * Edits a TrueType font held in a string, in place and without changing its length. The public
 * functions find a table by its tag through table(), then overwrite big-endian fields, or the
 * whole table, at the offset it returns. scaleGlyphsOnly builds on setUnitsPerEm and scaleFields,
 * which look their tables up again themselves.
 */
#include "support/FontDamage.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace fontdamage {
namespace {
constexpr std::uint32_t TinyUnitsPerEm = 16;
constexpr std::size_t UnitsPerEmField = 18;

// Shifts the earlier bytes up by eight for each new one, so 0x04 0x00 reads as 1024. The cast to
// unsigned char keeps a byte of 0x80 or more from sign-extending over the higher bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

void setBigEndian16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// Where a table of the font starts, from its table directory; its length beside.
struct Table {
    std::size_t offset;
    std::size_t length;
};

// Walks the 16-byte directory records. Gives nothing when the tag is absent, the directory is cut
// short or the table would run past the end of the font.
std::optional<Table> table(const std::string& font, const char* tag) {
    constexpr std::size_t TableCountOffset = 4;
    constexpr std::size_t DirectoryOffset = 12;
    constexpr std::size_t RecordBytes = 16;
    constexpr std::size_t RecordOffsetField = 8;
    constexpr std::size_t RecordLengthField = 12;
    if (font.size() < DirectoryOffset) {
        return std::nullopt;
    }
    const std::uint32_t tables = bigEndian(font, TableCountOffset, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = DirectoryOffset + i * RecordBytes;
        if (record + RecordBytes > font.size()) {
            return std::nullopt;
        }
        // The four bytes are compared with the whole of tag, so a tag must be exactly four
        // characters long to match.
        if (font.compare(record, 4, tag) == 0) {
            const Table found{bigEndian(font, record + RecordOffsetField, 4),
                              bigEndian(font, record + RecordLengthField, 4)};
            if (found.offset + found.length > font.size()) {
                return std::nullopt;
            }
            return found;
        }
    }
    return std::nullopt;
}

// Scales the signed 16-bit values of a table, count of them in a row from field on.
bool scaleFields(std::string& font, const char* tag, std::size_t field, std::size_t count,
                 int numerator, int denominator) {
    const auto found = table(font, tag);
    if (!found) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = found->offset + field + 2 * i;
        // The cast restores the sign: a descender stored as 0xFF00 is -256, not 65280.
        const auto value = static_cast<std::int16_t>(bigEndian(font, at, 2));
        // Multiplying first keeps the precision: 800 * 16 / 1024 gives 12, where dividing first
        // would give 0.
        setBigEndian16(font, at, static_cast<std::uint16_t>(value * numerator / denominator));
    }
    return true;
}
} // namespace

bool setUnitsPerEm(std::string& font, unsigned unitsPerEm) {
    const auto head = table(font, "head");
    if (!head) {
        return false;
    }
    setBigEndian16(font, head->offset + UnitsPerEmField, unitsPerEm);
    return true;
}

bool scaleGlyphsOnly(std::string& font) {
    const auto head = table(font, "head");
    // All three tables are looked up before the first write, so a missing one leaves the font
    // untouched.
    if (!head || !table(font, "hhea") || !table(font, "OS/2")) {
        return false;
    }
    // Read before setUnitsPerEm overwrites it; afterwards the ratio would be 16 to 16 and the
    // metrics would keep their size.
    const int unitsPerEm = static_cast<int>(bigEndian(font, head->offset + UnitsPerEmField, 2));
    setUnitsPerEm(font, TinyUnitsPerEm);
    const int tiny = static_cast<int>(TinyUnitsPerEm);
    // The ascender, descender and line gap of the horizontal header, and of the OS/2 table (its
    // typographic ones and those Windows uses): which of them sets the line spacing is the font's
    // choice.
    constexpr std::size_t HheaLineMetrics = 4;
    // Five 16-bit values follow from here: three typographic ones at 68, 70 and 72, then the two
    // Windows ones at 74 and 76.
    constexpr std::size_t Os2LineMetrics = 68;
    return scaleFields(font, "hhea", HheaLineMetrics, 3, tiny, unitsPerEm) &&
           scaleFields(font, "OS/2", Os2LineMetrics, 5, tiny, unitsPerEm);
}

bool emptyGlyphs(std::string& font) {
    const auto glyf = table(font, "glyf");
    if (!glyf) {
        return false;
    }
    // The table keeps its place and length, so the offsets other tables hold into it stay within
    // it.
    std::fill_n(font.begin() + static_cast<std::ptrdiff_t>(glyf->offset), glyf->length, '\0');
    return true;
}
} // namespace fontdamage
