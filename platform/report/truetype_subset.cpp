// A TrueType font cut down to the glyphs a document uses.
#include "platform/report/truetype_subset.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace report {

// Cuts a font down to the outlines a document needs while every glyph keeps its number. The
// requested set first grows by the parts of composite glyphs, then the outline table and its index
// are rebuilt, and the result is assembled with the copied tables into one file. Numbers are
// big-endian, and reads through these two functions throw when they would pass the end of a table.
quint32 fontRead16(const QByteArray& table, qsizetype at) {
    if (at < 0 || at + 2 > table.size()) throw std::runtime_error("font: a table is cut short");
    const auto* p = reinterpret_cast<const unsigned char*>(table.constData()) + at;
    return (quint32{p[0]} << 8) | p[1];
}

quint32 fontRead32(const QByteArray& table, qsizetype at) {
    return (fontRead16(table, at) << 16) | fontRead16(table, at + 2);
}

namespace {

void put16(QByteArray& data, qsizetype at, quint32 value) {
    data[at] = static_cast<char>(value >> 8);
    data[at + 1] = static_cast<char>(value);
}

void put32(QByteArray& data, qsizetype at, quint32 value) {
    put16(data, at, value >> 16);
    put16(data, at + 2, value & 0xffff);
}

void append32(QByteArray& out, quint32 value) {
    const qsizetype at = out.size();
    out.resize(at + 4);
    put32(out, at, value);
}

// Adds the data as big-endian 32-bit words, wrapping on overflow, with a short last word filled up
// with zeros: bytes 00 00 00 01 02 give 1 + 0x02000000.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i) {
            const qsizetype k = at + i;
            word = (word << 8) | (k < data.size() ? static_cast<unsigned char>(data[k]) : 0u);
        }
        sum += word;
    }
    return sum;
}

// The glyph table of the font, read through its index.
class Glyphs {
  public:
    Glyphs(const FontTables& tables) : glyf_(tables("glyf")), loca_(tables("loca")) {
        const QByteArray head = tables("head");
        const QByteArray maxp = tables("maxp");
        if (glyf_.isEmpty() || loca_.isEmpty() || head.isEmpty() || maxp.isEmpty())
            throw std::runtime_error("font: not a TrueType font with outlines");
        longOffsets_ = fontRead16(head, 50) != 0;
        count_ = fontRead16(maxp, 4);
        // The index has one entry more than there are glyphs, since a glyph ends where the next
        // one starts.
        if (loca_.size() < (count_ + 1) * (longOffsets_ ? 4 : 2))
            throw std::runtime_error("font: the glyph index is cut short");
    }

    quint32 count() const { return count_; }

    QByteArray outline(quint32 glyph) const {
        if (glyph >= count_) return {};
        const quint32 from = offset(glyph);
        const quint32 to = offset(glyph + 1);
        // Equal offsets mean a glyph without an outline, such as a space.
        if (to <= from) return {};
        if (to > static_cast<quint32>(glyf_.size()))
            throw std::runtime_error("font: a glyph lies outside its table");
        return glyf_.mid(from, to - from);
    }

    // The glyphs a composite glyph is built of; none for a simple glyph.
    std::vector<quint32> parts(quint32 glyph) const {
        const QByteArray data = outline(glyph);
        std::vector<quint32> found;
        // A negative contour count in the 10-byte glyph header marks a composite.
        if (data.size() < 10 || static_cast<qint16>(fontRead16(data, 0)) >= 0) return found;
        constexpr quint32 kWordArgs = 0x0001, kScale = 0x0008, kMore = 0x0020, kXyScale = 0x0040,
                          kTwoByTwo = 0x0080;
        qsizetype at = 10;
        quint32 flags = 0;
        do {
            flags = fontRead16(data, at);
            found.push_back(fontRead16(data, at + 2));
            // Flags and glyph number take 4 bytes, the arguments 4 or 2, then an optional scale
            // follows. Flags 0x0029 mean word arguments, one scale and more parts: 4 + 4 + 2 = 10
            // bytes to the next record.
            at += 4 + ((flags & kWordArgs) ? 4 : 2);
            if (flags & kScale)
                at += 2;
            else if (flags & kXyScale)
                at += 4;
            else if (flags & kTwoByTwo)
                at += 8;
        } while (flags & kMore);
        return found;
    }

  private:
    quint32 offset(quint32 glyph) const {
        // Short offsets are stored halved: an entry of 50 means byte 100.
        return longOffsets_ ? fontRead32(loca_, glyph * 4) : fontRead16(loca_, glyph * 2) * 2;
    }

    QByteArray glyf_;
    QByteArray loca_;
    bool longOffsets_ = false;
    quint32 count_ = 0;
};

// Font tables assembled into one font file, in tag order, with their checksums.
QByteArray assemble(const std::map<QByteArray, QByteArray>& tables) {
    const quint32 count = static_cast<quint32>(tables.size());
    quint32 power = 1;
    quint32 log2 = 0;
    // Finds the largest power of two within the table count for the header's search fields: 9
    // tables give 8 and 3, so the fields hold 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    out.resize(12);
    put16(out, 4, count);
    put16(out, 6, power * 16);
    put16(out, 8, log2);
    put16(out, 10, count * 16 - power * 16);
    // Data starts after the 12-byte header and a 16-byte record per table, at byte 156 for 9
    // tables.
    quint32 offset = 12 + count * 16;
    for (const auto& [tag, data] : tables) {
        out.append(tag);
        append32(out, checksum(data));
        append32(out, offset);
        append32(out, static_cast<quint32>(data.size()));
        // Offsets advance by the padded size, while the record keeps the true one: 5 bytes take up
        // 8. The padding in the next loop must match.
        offset += (data.size() + 3) & ~qsizetype{3};
    }
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headAt = out.size();
        out.append(data);
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    // Must come last, with the field still zero, as the sum covers the whole file. The head table
    // has to be present; subsetTrueType() ensures that.
    put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

}  // namespace

QByteArray subsetTrueType(const FontTables& tables, const std::set<quint32>& used) {
    const Glyphs glyphs(tables);
    std::set<quint32> kept;
    std::vector<quint32> pending(used.begin(), used.end());
    // Glyph 0, shown for missing characters, is kept even when no text uses it.
    pending.push_back(0);
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        // Skipping glyphs already kept also ends the loop when composites refer to each other in a
        // circle.
        if (glyph >= glyphs.count() || !kept.insert(glyph).second) continue;
        for (quint32 part : glyphs.parts(glyph)) pending.push_back(part);
    }

    QByteArray glyf;
    QByteArray loca;
    for (quint32 glyph = 0; glyph < glyphs.count(); ++glyph) {
        append32(loca, static_cast<quint32>(glyf.size()));
        // A dropped glyph keeps its index entry but adds no bytes, so it reads as empty and the
        // copied metrics still line up by glyph number.
        if (!kept.count(glyph)) continue;
        glyf.append(glyphs.outline(glyph));
        glyf.append(QByteArray((4 - glyf.size() % 4) % 4, '\0'));
    }
    // The closing entry gives the last glyph its end.
    append32(loca, static_cast<quint32>(glyf.size()));

    std::map<QByteArray, QByteArray> out;
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "cvt ", "fpgm", "prep"}) {
        QByteArray data = tables(tag);
        // Tables the font lacks are left out; the hinting ones are optional.
        if (!data.isEmpty()) out[tag] = std::move(data);
    }
    if (!out.count("hhea") || !out.count("hmtx"))
        throw std::runtime_error("font: the horizontal metrics are missing");
    QByteArray& head = out["head"];
    if (head.size() < 54) throw std::runtime_error("font: the header is cut short");
    put32(head, 8, 0);   // the whole file's checksum is set once it is assembled
    put16(head, 50, 1);  // the rebuilt index holds long offsets
    out["glyf"] = std::move(glyf);
    out["loca"] = std::move(loca);
    return assemble(out);
}

}  // namespace report
