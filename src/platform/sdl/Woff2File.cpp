/*
 * Rebuilds a plain OpenType file from a WOFF2 one. UnpackWoff2 reads the header and table
 * directory through a bounds-checked Reader, decodes the single brotli stream that holds the
 * tables back to back, then writes a new header, sorted records and padded tables. Each table's
 * place in the stream is the running sum of the lengths before it, so the directory must be read
 * in full, in file order, before anything is sorted or copied. Any check that fails gives nullopt,
 * with no partial result.
 */
#include "platform/sdl/Woff2File.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace sdl {
namespace {

// Packs four characters into a big-endian number, so that comparing numbers orders tags as their
// bytes do: "cmap" becomes 0x636D6170. The array of five counts the closing zero, so a name of
// another length does not compile.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// The tags a table directory entry names by number (WOFF2's list, in order).
constexpr std::array<std::uint32_t, 63> kKnownTags = {
    Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"), Tag("maxp"), Tag("name"), Tag("OS/2"), Tag("post"),
    Tag("cvt "), Tag("fpgm"), Tag("glyf"), Tag("loca"), Tag("prep"), Tag("CFF "), Tag("VORG"), Tag("EBDT"),
    Tag("EBLC"), Tag("gasp"), Tag("hdmx"), Tag("kern"), Tag("LTSH"), Tag("PCLT"), Tag("VDMX"), Tag("vhea"),
    Tag("vmtx"), Tag("BASE"), Tag("GDEF"), Tag("GPOS"), Tag("GSUB"), Tag("EBSC"), Tag("JSTF"), Tag("MATH"),
    Tag("CBDT"), Tag("CBLC"), Tag("COLR"), Tag("CPAL"), Tag("SVG "), Tag("sbix"), Tag("acnt"), Tag("avar"),
    Tag("bdat"), Tag("bloc"), Tag("bsln"), Tag("cvar"), Tag("fdsc"), Tag("feat"), Tag("fmtx"), Tag("fvar"),
    Tag("gvar"), Tag("hsty"), Tag("just"), Tag("lcar"), Tag("mort"), Tag("morx"), Tag("opbd"), Tag("prop"),
    Tag("trak"), Tag("Zapf"), Tag("Silf"), Tag("Glat"), Tag("Gloc"), Tag("Feat"), Tag("Sill"),
};

constexpr std::uint32_t kSignature = 0x774F4632;  // "wOF2"
constexpr std::size_t kHeaderSize = 48;
// More than any face the game draws with; a file claiming more is damaged.
constexpr std::uint32_t kMaxUnpackedSize = 64u << 20;

// Reads big-endian numbers from front to back. A fixed-size read that would pass the end returns
// false and leaves both the position and `out` unchanged.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    bool U8(std::uint8_t& out) {
        if (m_at + 1 > m_bytes.size()) return false;
        out = m_bytes[m_at++];
        return true;
    }
    bool U16(std::uint16_t& out) {
        if (m_at + 2 > m_bytes.size()) return false;
        out = static_cast<std::uint16_t>(m_bytes[m_at] << 8 | m_bytes[m_at + 1]);
        m_at += 2;
        return true;
    }
    bool U32(std::uint32_t& out) {
        if (m_at + 4 > m_bytes.size()) return false;
        out = static_cast<std::uint32_t>(m_bytes[m_at]) << 24 |
              static_cast<std::uint32_t>(m_bytes[m_at + 1]) << 16 |
              static_cast<std::uint32_t>(m_bytes[m_at + 2]) << 8 | m_bytes[m_at + 3];
        m_at += 4;
        return true;
    }
    // A number of one to five bytes, seven bits each, the high bit telling
    // that more follow; no leading zeros, nothing beyond 32 bits.
    bool Base128(std::uint32_t& out) {
        std::uint32_t value = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t byte = 0;
            if (!U8(byte)) return false;
            // A first byte of 0x80 carries only zero bits and says that more follow, which is a
            // leading zero.
            if (i == 0 && byte == 0x80) return false;
            // The shift by seven would push these top bits out of the 32, so a number too large is
            // refused rather than wrapped.
            if (value & 0xFE000000u) return false;
            // For example, 0x81 0x00 gives 1 after the first byte, then 1 << 7 | 0 = 128.
            value = value << 7 | (byte & 0x7Fu);
            if (!(byte & 0x80)) {
                out = value;
                return true;
            }
        }
        // The fifth byte still announced another one.
        return false;
    }
    std::size_t at() const { return m_at; }
    // Moves on without a check of its own; a position past the end makes the next read fail.
    void Skip(std::size_t n) { m_at += n; }

private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_at = 0;
};

// Writes the low 16 bits, high byte first; the caller makes sure that `out` already reaches at +
// 2.
void Put16(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<unsigned char>(value >> 8);
    out[at + 1] = static_cast<unsigned char>(value);
}

void Put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// OpenType's table checksum: the sum of the table's big-endian words, the
// last one padded with zeros.
std::uint32_t Checksum(const unsigned char* data, std::size_t length) {
    // The sum wraps at 32 bits, as the checksum is defined to. Bytes 01 02 03 04 05 make the words
    // 0x01020304 and 0x05000000, so the sum is 0x06020304.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j)
            word = word << 8 | (i + j < length ? data[i + j] : 0u);
        sum += word;
    }
    return sum;
}

}  // namespace

bool IsWoff2(std::span<const unsigned char> file) {
    Reader in(file);
    std::uint32_t signature = 0;
    return in.U32(signature) && signature == kSignature;
}

std::optional<std::vector<unsigned char>> UnpackWoff2(std::span<const unsigned char> file) {
    Reader in(file);
    std::uint32_t signature = 0, flavor = 0, length = 0, totalSfntSize = 0, compressedSize = 0;
    std::uint16_t tableCount = 0, reserved = 0;
    if (!in.U32(signature) || signature != kSignature || !in.U32(flavor) || !in.U32(length) ||
        !in.U16(tableCount) || !in.U16(reserved) || !in.U32(totalSfntSize) || !in.U32(compressedSize))
        return std::nullopt;
    // A collection holds several faces and has another directory layout. The length must match the
    // bytes given exactly, so a cut file stops here. totalSfntSize serves only as an early limit;
    // the output's size is worked out from the tables.
    if (flavor == Tag("ttcf") || length != file.size() || tableCount == 0 || totalSfntSize > kMaxUnpackedSize)
        return std::nullopt;
    // The reads above took 24 bytes, so this skips the other 24 of the header. In a file that ends
    // earlier, the first directory read fails.
    in.Skip(kHeaderSize - in.at());  // versions, metadata and private data are not needed

    struct Table {
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        std::size_t from = 0;  // in the unpacked stream
    };
    std::vector<Table> tables(tableCount);
    std::size_t streamSize = 0;
    for (Table& table : tables) {
        std::uint8_t flags = 0;
        if (!in.U8(flags)) return std::nullopt;
        // The low six bits pick a known tag, 0 to 62, which is just the range of kKnownTags; 63
        // means that the tag itself follows in four bytes.
        if ((flags & 0x3F) == 0x3F) {
            if (!in.U32(table.tag)) return std::nullopt;
        } else {
            table.tag = kKnownTags[flags & 0x3F];
        }
        if (!in.Base128(table.length)) return std::nullopt;
        // Version 0 stores a table as it is, except the glyph tables, which
        // version 3 stores as they are.
        const unsigned version = flags >> 6;
        const bool glyphTable = table.tag == Tag("glyf") || table.tag == Tag("loca");
        // Flags 0xCA are tag 10, "glyf", with version 3, and pass; 0x0A is the same table
        // reshaped, and is refused. A reshaped table would also carry a second length here, so
        // reading on would take that for the next entry.
        if (glyphTable ? version != 3 : version != 0) return std::nullopt;
        table.from = streamSize;
        streamSize += table.length;
        // Tested after each table, so that damaged lengths are refused before the buffer for the
        // stream is allocated.
        if (streamSize > kMaxUnpackedSize) return std::nullopt;
    }
    const std::size_t compressedFrom = in.at();
    if (compressedFrom + compressedSize > file.size()) return std::nullopt;

    std::vector<unsigned char> stream(streamSize);
    // Goes in as the room available and comes out as the bytes written. Both a stream that is too
    // long and one that is too short fail, so each table's range is fully decoded data.
    std::size_t decoded = streamSize;
    if (BrotliDecoderDecompress(compressedSize, file.data() + compressedFrom, &decoded, stream.data()) !=
            BROTLI_DECODER_RESULT_SUCCESS ||
        decoded != streamSize)
        return std::nullopt;

    // The OpenType file: its header, the table records sorted by tag, then
    // the tables, each starting on a four-byte boundary.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    // After the sort equal tags are neighbours, so one pass finds duplicates; a lookup by tag
    // could not tell them apart.
    for (std::size_t i = 1; i < tables.size(); ++i)
        if (tables[i].tag == tables[i - 1].tag) return std::nullopt;
    const std::size_t headerSize = 12 + 16 * tables.size();
    std::size_t size = headerSize;
    // Rounds up to a multiple of four: a table of 5 bytes takes 8. The buffer starts as zeros, so
    // the padding needs no writing.
    for (const Table& table : tables)
        size += (table.length + 3) & ~std::size_t{3};
    std::vector<unsigned char> out(size, 0);
    unsigned entrySelector = 0;
    // Finds the largest power of two not above the table count. Ten tables give entrySelector 3,
    // searchRange 16 * 8 = 128 and, below, a range shift of 160 - 128 = 32; one table gives 0, 16
    // and 0.
    while ((2u << entrySelector) <= tables.size())
        ++entrySelector;
    const unsigned searchRange = 16u << entrySelector;
    Put32(out, 0, flavor);
    Put16(out, 4, static_cast<std::uint32_t>(tables.size()));
    Put16(out, 6, searchRange);
    Put16(out, 8, entrySelector);
    Put16(out, 10, static_cast<std::uint32_t>(16 * tables.size() - searchRange));
    std::size_t offset = headerSize;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Table& table = tables[i];
        // Sorting moved the entries, but `from` still points to where the table lies in the
        // stream.
        const unsigned char* data = stream.data() + table.from;
        std::copy(data, data + table.length, out.begin() + static_cast<std::ptrdiff_t>(offset));
        const std::size_t record = 12 + 16 * i;
        Put32(out, record, table.tag);
        Put32(out, record + 4, Checksum(data, table.length));
        Put32(out, record + 8, static_cast<std::uint32_t>(offset));
        // The record holds the true length, without the padding that the offset steps over.
        Put32(out, record + 12, table.length);
        offset += (table.length + 3) & ~std::size_t{3};
    }
    return out;
}

}  // namespace sdl
