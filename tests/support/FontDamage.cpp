/*
 * Changes a TrueType font held as a string of bytes, in place, so that its scale or its outlines
 * are wrong while its layout can still be read. The functions at the end find their tables through
 * the font's directory before the first write, and return false when one is missing. Keeping
 * chosen characters takes a chain: character to glyph through the character map, glyph to byte
 * range through the location index, then composite glyphs to their parts. The string never changes
 * length, so the offsets stored in the font stay right.
 */
#include "support/FontDamage.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace fontdamage {
namespace {
// The smallest units per em the TrueType format allows.
constexpr std::uint32_t TinyUnitsPerEm = 16;
constexpr std::size_t UnitsPerEmField = 18;

// Does no bounds check of its own: the caller has to know that count bytes, at most 4, lie at that
// place.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Without the cast, a byte of 0x80 or more could be sign-extended where char is signed and
        // overwrite the higher bytes with ones. Bytes 01 80 give 0x0180, 384.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Keeps only the low 16 bits, so a negative number converted to unsigned is stored in two's
// complement.
void setBigEndian16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// Where a table of the font starts, from its table directory; its length beside.
struct Table {
    std::size_t offset;
    std::size_t length;
};

// Walks the directory's 16-byte records and returns the first whose tag matches. The tag must be
// exactly four characters, hence "cmap" or "OS/2". A directory or table that runs past the end of
// the font counts as not found.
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
        // The cast brings back the sign: a descender stored as 0xFE00 is -512, not 65024. Scaled
        // by 16/2048 it becomes -4 and is written as 0xFFFC. The division drops fractions toward
        // zero.
        const auto value = static_cast<std::int16_t>(bigEndian(font, at, 2));
        setBigEndian16(font, at, static_cast<std::uint16_t>(value * numerator / denominator));
    }
    return true;
}

// The glyph a character maps to in the first Unicode subtable of format 4 (the basic plane) of
// the character map: 0, the missing glyph, where none maps it.
std::optional<std::uint32_t> glyphOf(const std::string& font, const Table& cmap,
                                     std::uint32_t character) {
    constexpr std::size_t EncodingCountField = 2;
    constexpr std::size_t EncodingsOffset = 4;
    constexpr std::size_t EncodingBytes = 8;
    constexpr std::size_t EncodingOffsetField = 4;
    constexpr std::uint32_t SegmentMapping = 4;
    constexpr std::size_t SegmentCountField = 6;
    constexpr std::size_t EndCodesOffset = 14;
    const std::uint32_t encodings = bigEndian(font, cmap.offset + EncodingCountField, 2);
    for (std::size_t i = 0; i < encodings; ++i) {
        const std::size_t encoding = cmap.offset + EncodingsOffset + i * EncodingBytes;
        if (encoding + EncodingBytes > font.size()) {
            return std::nullopt;
        }
        // Unicode's own platform, or Windows' Unicode encoding.
        const std::uint32_t platform = bigEndian(font, encoding, 2);
        const bool unicode =
            platform == 0 || (platform == 3 && bigEndian(font, encoding + 2, 2) == 1);
        const std::size_t subtable =
            cmap.offset + bigEndian(font, encoding + EncodingOffsetField, 4);
        // The size test comes first, so the format and the segment count are read only from a
        // subtable whose fixed part fits.
        if (!unicode || subtable + EndCodesOffset > font.size() ||
            bigEndian(font, subtable, 2) != SegmentMapping) {
            continue;
        }
        // The field holds twice the segment count, which is just the byte length of each of the
        // parallel 16-bit arrays; so the loop below steps by 2.
        const std::size_t segmentBytes = bigEndian(font, subtable + SegmentCountField, 2);
        const std::size_t ends = subtable + EndCodesOffset;
        // The end codes, a reserved pad, then the start codes, deltas and range offsets.
        const std::size_t starts = ends + segmentBytes + 2;
        const std::size_t deltas = starts + segmentBytes;
        const std::size_t ranges = deltas + segmentBytes;
        if (ranges + segmentBytes > font.size()) {
            return std::nullopt;
        }
        for (std::size_t segment = 0; segment < segmentBytes; segment += 2) {
            const std::uint32_t start = bigEndian(font, starts + segment, 2);
            if (character > bigEndian(font, ends + segment, 2) || character < start) {
                continue;
            }
            const std::uint32_t delta = bigEndian(font, deltas + segment, 2);
            const std::uint32_t range = bigEndian(font, ranges + segment, 2);
            // With no range offset the glyph is the character plus delta, modulo 65536, which lets
            // delta act as a negative number: character 65 with delta 0xFFE4 gives 65573, and so
            // glyph 37.
            if (range == 0) {
                return (character + delta) & 0xFFFF;
            }
            // A range offset counts bytes from its own place in the array. With range 4 and a
            // character 3 past the segment's start, the glyph is read 4 + 6 = 10 bytes after that
            // entry.
            const std::size_t at = ranges + segment + range + 2 * (character - start);
            if (at + 2 > font.size()) {
                return std::nullopt;
            }
            const std::uint32_t glyph = bigEndian(font, at, 2);
            // Delta must not be added to 0, or the missing glyph would turn into a real one.
            return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
        }
        // The first suitable subtable decides; later ones are not asked.
        return 0;
    }
    return std::nullopt;
}

// Where each glyph's outline lies in the glyph table, from the index to locations: glyph i from
// offsets[i] to offsets[i + 1].
std::optional<std::vector<std::size_t>> glyphOffsets(const std::string& font) {
    constexpr std::size_t LocationFormatField = 50;
    constexpr std::size_t GlyphCountField = 4;
    const auto head = table(font, "head");
    const auto maxp = table(font, "maxp");
    const auto loca = table(font, "loca");
    if (!head || !maxp || !loca) {
        return std::nullopt;
    }
    const bool longOffsets = bigEndian(font, head->offset + LocationFormatField, 2) != 0;
    const std::size_t glyphs = bigEndian(font, maxp->offset + GlyphCountField, 2);
    const int entryBytes = longOffsets ? 4 : 2;
    // There is one entry more than there are glyphs, to close the last one: 3 glyphs with short
    // offsets need 4 entries, 8 bytes.
    if ((glyphs + 1) * static_cast<std::size_t>(entryBytes) > loca->length) {
        return std::nullopt;
    }
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i <= glyphs; ++i) {
        const std::uint32_t entry =
            bigEndian(font, loca->offset + i * static_cast<std::size_t>(entryBytes), entryBytes);
        // Short offsets count 16-bit words.
        offsets.push_back(longOffsets ? entry : 2 * entry);
    }
    return offsets;
}

// Adds a glyph to the kept ones, and the glyphs a composite one is built of.
void keepGlyph(const std::string& font, const Table& glyf, const std::vector<std::size_t>& offsets,
               std::uint32_t glyph, std::set<std::uint32_t>& kept) {
    // A glyph already kept ends the recursion, so shared parts are walked once and composites that
    // refer to each other cannot loop forever. The index test guarantees the offsets[glyph + 1]
    // read below.
    if (glyph + 1 >= offsets.size() || !kept.insert(glyph).second) {
        return;
    }
    constexpr std::size_t HeaderBytes = 10;
    constexpr std::uint32_t ArgumentsAreWords = 0x0001;
    constexpr std::uint32_t HasScale = 0x0008;
    constexpr std::uint32_t MoreComponents = 0x0020;
    constexpr std::uint32_t HasXAndYScale = 0x0040;
    constexpr std::uint32_t HasTwoByTwo = 0x0080;
    const std::size_t begin = glyf.offset + offsets[glyph];
    const std::size_t end = glyf.offset + offsets[glyph + 1];
    // A composite glyph counts -1 contours.
    if (end < begin + HeaderBytes || end > font.size() || bigEndian(font, begin, 2) != 0xFFFF) {
        return;
    }
    std::size_t at = begin + HeaderBytes;
    // Set so that the loop reads the first component; from then on each component's own flags tell
    // whether another follows.
    std::uint32_t flags = MoreComponents;
    while ((flags & MoreComponents) != 0 && at + 4 <= end) {
        flags = bigEndian(font, at, 2);
        keepGlyph(font, glyf, offsets, bigEndian(font, at + 2, 2), kept);
        // Steps over flags and glyph index (4 bytes), the two arguments, then an optional scale.
        // Flags 0x0023 mean word arguments, no scale and more to come: the next component starts 8
        // bytes on.
        at += 4 + ((flags & ArgumentsAreWords) != 0 ? 4 : 2);
        at += (flags & HasScale) != 0        ? 2
              : (flags & HasXAndYScale) != 0 ? 4
              : (flags & HasTwoByTwo) != 0   ? 8
                                             : 0;
    }
}
} // namespace

// Outlines and metrics keep their numbers, so doubling the units per em halves the size at which
// they are drawn.
bool setUnitsPerEm(std::string& font, unsigned unitsPerEm) {
    const auto head = table(font, "head");
    if (!head) {
        return false;
    }
    setBigEndian16(font, head->offset + UnitsPerEmField, unitsPerEm);
    return true;
}

// Outlines keep their coordinates while the em shrinks to 16 units, so a font of 2048 units draws
// its glyphs 128 times too large. The line metrics are scaled down with the em, which keeps the
// line spacing about what it was, apart from rounding.
bool scaleGlyphsOnly(std::string& font) {
    const auto head = table(font, "head");
    if (!head || !table(font, "hhea") || !table(font, "OS/2")) {
        return false;
    }
    // Has to be read before setUnitsPerEm overwrites it, as it is the divisor for the metrics.
    const int unitsPerEm = static_cast<int>(bigEndian(font, head->offset + UnitsPerEmField, 2));
    setUnitsPerEm(font, TinyUnitsPerEm);
    const int tiny = static_cast<int>(TinyUnitsPerEm);
    // The ascender, descender and line gap of the horizontal header, and of the OS/2 table (its
    // typographic ones and those Windows uses): which of them sets the line spacing is the font's
    // choice.
    constexpr std::size_t HheaLineMetrics = 4;
    constexpr std::size_t Os2LineMetrics = 68;
    return scaleFields(font, "hhea", HheaLineMetrics, 3, tiny, unitsPerEm) &&
           scaleFields(font, "OS/2", Os2LineMetrics, 5, tiny, unitsPerEm);
}

// Zeroes the outlines but leaves the table's place and length, so the directory and location index
// still point into it.
bool emptyGlyphs(std::string& font) {
    const auto glyf = table(font, "glyf");
    if (!glyf) {
        return false;
    }
    std::fill_n(font.begin() + static_cast<std::ptrdiff_t>(glyf->offset), glyf->length, '\0');
    return true;
}

// Characters are taken byte by byte, as codes 0 to 255, not as UTF-8. One the font does not map
// keeps glyph 0. All glyphs to keep are gathered before any byte is cleared, so a failed lookup
// leaves the font untouched.
bool emptyGlyphsExcept(std::string& font, const std::string& kept) {
    const auto glyf = table(font, "glyf");
    const auto cmap = table(font, "cmap");
    const auto offsets = glyphOffsets(font);
    if (!glyf || !cmap || !offsets) {
        return false;
    }
    std::set<std::uint32_t> keptGlyphs;
    for (const char character : kept) {
        const auto glyph = glyphOf(font, *cmap, static_cast<unsigned char>(character));
        if (!glyph) {
            return false;
        }
        keepGlyph(font, *glyf, *offsets, *glyph, keptGlyphs);
    }
    for (std::size_t glyph = 0; glyph + 1 < offsets->size(); ++glyph) {
        const std::size_t begin = (*offsets)[glyph];
        // The end is cut to the table's length so that a bad location entry cannot clear bytes of
        // the next table. Glyphs without an outline, such as a space, have begin equal to end and
        // are skipped.
        const std::size_t end = std::min((*offsets)[glyph + 1], glyf->length);
        if (keptGlyphs.count(static_cast<std::uint32_t>(glyph)) == 0 && begin < end) {
            std::fill(font.begin() + static_cast<std::ptrdiff_t>(glyf->offset + begin),
                      font.begin() + static_cast<std::ptrdiff_t>(glyf->offset + end), '\0');
        }
    }
    return true;
}
} // namespace fontdamage
