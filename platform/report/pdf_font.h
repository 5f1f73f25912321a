// A font embedded in a PDF file: a TrueType or CFF face addressed by glyph number (Identity-H), cut
// down to the glyphs the document draws, with their widths and the characters they show so that
// text can be searched and copied from the file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <map>
#include <set>
#include <vector>

#include "platform/report/font_program.h"
#include "platform/report/pdf_objects.h"

namespace report::pdf {

class EmbeddedFont {
  public:
    // `name` is the font's name among the page resources ("F1"). Throws std::runtime_error when
    // the face has neither TrueType nor CFF outlines.
    EmbeddedFont(const QRawFont& face, QByteArray name);

    const QByteArray& name() const { return name_; }

    // Appends the operand of TJ that draws `glyphs` at `positions` (in pixels of a face of
    // `pixelSize`, as shaping placed them): the glyph numbers, with a spacing adjustment wherever
    // a position differs from the glyph widths (kerning).
    void appendGlyphs(QByteArray& out, const QList<quint32>& glyphs,
                      const QList<QPointF>& positions, double pixelSize);
    // Remembers which characters of `text` this face's glyphs show.
    void mapCharacters(const QString& text);

    // The font's objects: the font, its descendant, descriptor, program and character map.
    // Returns the number of the font's object, which the pages' resources refer to.
    int write(ObjectFile& file) const;

  private:
    int advance(quint32 glyph) const;  // in thousandths of the em, as the widths are written

    QRawFont face_;
    QByteArray name_;
    FontProgram program_;
    std::set<quint32> used_;
    std::map<quint32, char32_t> characters_;
    std::vector<bool> seen_ =
        std::vector<bool>(0x10000);  // characters of the first plane looked up
};

}  // namespace report::pdf
