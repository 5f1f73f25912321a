// A font embedded in a PDF file.
#include "platform/report/pdf_font.h"

#include <algorithm>
#include <cmath>

namespace report::pdf {

namespace {

// Writes text as glyph numbers of an embedded font and then the font itself, cut down to the
// glyphs used. appendGlyphs collects those glyphs in used_, and mapCharacters records which
// character each glyph stands for, so that text can be copied and searched. write reads both sets
// to build the widths, the subset and the character map, so it has to follow the last text drawn
// with the font.
void appendHex4(QByteArray& out, quint32 value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char hex[4] = {kDigits[(value >> 12) & 15], kDigits[(value >> 8) & 15],
                         kDigits[(value >> 4) & 15], kDigits[value & 15]};
    out.append(hex, 4);
}

// Six capitals that tell one document's font subsets apart, as the subset's name prefix.
QByteArray subsetTag(int number) {
    QByteArray tag(6, 'A');
    for (int i = 5; i >= 0 && number > 0; --i, number /= 26)
        tag[i] = static_cast<char>('A' + number % 26);
    return tag;
}

// The name goes unescaped into the PDF, where a space or a slash would end it, so only ASCII
// letters, digits and hyphens stay: "Some Sans" with "Semi Bold" becomes SomeSans-SemiBold.
QByteArray postScriptName(const QRawFont& face) {
    QByteArray name;
    const QString full = face.familyName() + u'-' + face.styleName();
    for (QChar c : full) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
            c == u'-')
            name.append(static_cast<char>(c.unicode()));
    }
    return name;
}

QByteArray characterMap(const std::set<quint32>& glyphs,
                        const std::map<quint32, char32_t>& characters) {
    std::vector<std::pair<quint32, char32_t>> entries;
    for (quint32 glyph : glyphs) {
        auto it = characters.find(glyph);
        // A used glyph without a recorded character is left out of the map; it still draws, but
        // carries no text.
        if (it != characters.end()) entries.emplace_back(glyph, it->second);
    }
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // The CMap format allows at most 100 entries in a bfchar block, so 250 entries become blocks
    // of 100, 100 and 50.
    for (std::size_t from = 0; from < entries.size(); from += 100) {
        const std::size_t to = std::min(entries.size(), from + 100);
        map += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            map += '<';
            appendHex4(map, entries[i].first);
            map += "> <";
            const char32_t c = entries[i].second;
            if (c > 0xffff) {
                // Characters above FFFF are written in UTF-16 as a surrogate pair: U+1F600 becomes
                // D83D DE00.
                appendHex4(map, 0xd800 + ((c - 0x10000) >> 10));
                appendHex4(map, 0xdc00 + ((c - 0x10000) & 0x3ff));
            } else {
                appendHex4(map, c);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

}  // namespace

EmbeddedFont::EmbeddedFont(const QRawFont& face, QByteArray name)
    : face_(face),
      name_(std::move(name)),
      program_([&face](const char* tag) { return face.fontTable(tag); }) {}

// In thousandths of the em, rounded: 1139 units of 2048 give 556. appendGlyphs and the widths
// array both use this rounded value, so the pen tracked here matches the one a PDF viewer
// computes.
int EmbeddedFont::advance(quint32 glyph) const {
    return static_cast<int>(std::lround(program_.advance(glyph) * 1000.0 / program_.unitsPerEm()));
}

// Writes the operand of a TJ operator, relative to the first glyph's x. Only horizontal positions
// are used, and positions needs an entry for each glyph.
void EmbeddedFont::appendGlyphs(QByteArray& out, const QList<quint32>& glyphs,
                                const QList<QPointF>& positions, double pixelSize) {
    const double unitsPerPixel = 1000.0 / pixelSize;
    const double start = positions.isEmpty() ? 0.0 : positions.front().x();
    double pen =
        0;  // where the text's own widths have put the next glyph, in thousandths of the em
    out.append("[<");
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const double at = (positions[i].x() - start) * unitsPerPixel;
        // A number in a TJ array is subtracted from the position, so a negative one opens a gap.
        // At 20 pixels per em, a glyph 500 wide followed by one at 11 pixels gives 500 - 550 =
        // -50. The pen takes the rounded shift, which keeps rounding errors from adding up along
        // the line.
        const long shift = std::lround(pen - at);
        if (shift != 0) {
            out.append('>');
            out.append(QByteArray::number(static_cast<qlonglong>(shift)));
            out.append('<');
            pen -= static_cast<double>(shift);
        }
        appendHex4(out, glyphs[i]);
        used_.insert(glyphs[i]);
        pen += advance(glyphs[i]);
    }
    out.append(">]");
}

void EmbeddedFont::mapCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is read as one character and steps over both units.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t c =
            units == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype at = i;
        i += units;
        // seen_ spares repeated font lookups for the characters it covers; those beyond its size
        // are looked up each time.
        if (c < seen_.size()) {
            if (seen_[c]) continue;
            seen_[c] = true;
        }
        quint32 glyph = 0;
        int count = 1;
        if (face_.glyphIndexesForChars(text.constData() + at, static_cast<int>(units), &glyph,
                                       &count) &&
            glyph != 0)
            characters_.emplace(glyph, c);
    }
}

int EmbeddedFont::write(ObjectFile& file) const {
    // All numbers are reserved first, because the objects refer to one another before their
    // targets are written.
    const int number = file.reserve();
    const int descendant = file.reserve();
    const int descriptor = file.reserve();
    const int program = file.reserve();
    const int toUnicode = file.reserve();
    const QByteArray baseFont = subsetTag(number) + '+' + postScriptName(face_);

    file.object(number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont +
                            " /Encoding /Identity-H /DescendantFonts [" +
                            QByteArray::number(descendant) + " 0 R] /ToUnicode " +
                            QByteArray::number(toUnicode) + " 0 R >>");

    QByteArray widths = "[";
    // used_ is in ascending order, so neighbouring glyphs share one array: glyphs 5, 6 and 9 give
    // "5 [500 510] 9 [600]". The default width is 0, so a glyph missing here would not move the
    // pen.
    for (auto it = used_.begin(); it != used_.end();) {
        widths += QByteArray::number(*it) + " [";
        quint32 next = 0;
        do {
            widths += QByteArray::number(advance(*it)) + ' ';
            next = *it + 1;
            ++it;
        } while (it != used_.end() && *it == next);
        widths.chop(1);
        widths += "] ";
    }
    widths += ']';
    const bool trueType = program_.outlines() == FontProgram::Outlines::TrueType;
    // The codes written are glyph numbers: a TrueType font is told so by its CIDToGIDMap; a CFF
    // font reads them as glyph numbers itself (its CIDs are its glyph numbers).
    file.object(descendant, "<< /Type /Font /Subtype /" +
                                QByteArray(trueType ? "CIDFontType2" : "CIDFontType0") +
                                " /BaseFont /" + baseFont +
                                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity)"
                                " /Supplement 0 >> /FontDescriptor " +
                                QByteArray::number(descriptor) + " 0 R" +
                                (trueType ? " /CIDToGIDMap /Identity" : "") + " /DW 0 /W " +
                                widths + " >>");

    const double scale = 1000.0 / program_.unitsPerEm();
    auto scaled = [scale](double v) { return QByteArray::number(std::lround(v * scale)); };
    const FontProgram::Box box = program_.bounds(used_);
    const double italicAngle = program_.italicAngle();
    QByteArray angle;
    appendNumber(angle, italicAngle, 2);
    // In the PDF flags, 32 marks a nonsymbolic font and 64 an italic one.
    const int flags = 32 | (italicAngle != 0 ? 64 : 0);
    file.object(
        descriptor,
        "<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags " + QByteArray::number(flags) +
            " /FontBBox [" + scaled(box.xMin) + ' ' + scaled(box.yMin) + ' ' + scaled(box.xMax) +
            ' ' + scaled(box.yMax) + "] /ItalicAngle " + angle + " /Ascent " +
            scaled(program_.ascent()) + " /Descent " + scaled(program_.descent()) + " /CapHeight " +
            scaled(program_.capHeight()) + " /StemV 80 " +
            (trueType ? "/FontFile2 " : "/FontFile3 ") + QByteArray::number(program) + " 0 R >>");

    const QByteArray subset = program_.subset(used_);
    // Length1 is the size of the TrueType program before any stream compression; a CFF program
    // names its format by Subtype instead.
    file.stream(program,
                trueType ? "/Length1 " + QByteArray::number(subset.size())
                         : QByteArray("/Subtype /CIDFontType0C"),
                subset);
    file.stream(toUnicode, QByteArray(), characterMap(used_, characters_));
    return number;
}

}  // namespace report::pdf
