// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF file. The glyphs
// keep their numbers (the document addresses them by number); every glyph not kept is emptied,
// so the file carries only the outlines it draws. Glyph 0 and the parts of composite glyphs are
// always kept.
#pragma once

#include <QByteArray>
#include <functional>
#include <set>

namespace report {

// A font table by its four-letter tag ("glyf", "cvt "), empty when the font has none.
using FontTables = std::function<QByteArray(const char* tag)>;

// Big-endian numbers in a font table; std::runtime_error when `at` lies outside the table.
quint32 fontRead16(const QByteArray& table, qsizetype at);
quint32 fontRead32(const QByteArray& table, qsizetype at);

// The font file: head, hhea, maxp, hmtx, loca, glyf and the hinting tables cvt, fpgm and prep
// where the font has them. Throws std::runtime_error when the font has no TrueType outlines or
// its tables are damaged.
QByteArray subsetTrueType(const FontTables& tables, const std::set<quint32>& glyphs);

}  // namespace report
