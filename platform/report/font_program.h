// The outlines and metrics of a font face as a PDF file embeds them (DESIGN section 6, layer 4):
// the face read through HarfBuzz, and cut down by HarfBuzz's subsetter to the glyphs a document
// draws. Both TrueType and CFF (PostScript) outlines are kept, so a fallback face of either kind
// is embedded as a font whose text can be searched, not drawn as shapes. Glyphs keep their
// numbers in the subset: pages address them by number while the document is still being written.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace report {

// A font table by its four-letter tag ("glyf", "CFF "), empty when the font has none.
using FontTables = std::function<QByteArray(const char* tag)>;

class FontProgram {
  public:
    // How the outlines are written, which decides the PDF font type that embeds them.
    enum class Outlines {
        TrueType,  // quadratic outlines in 'glyf': a CIDFontType2 with a FontFile2
        Cff,       // PostScript outlines in 'CFF ': a CIDFontType0 with a bare CFF FontFile3
    };

    // Reads the tables embedding needs. Throws std::runtime_error when the face has neither
    // TrueType nor CFF outlines (a bitmap face, variable CFF2 outlines) or no metrics.
    explicit FontProgram(const FontTables& tables);
    ~FontProgram();
    FontProgram(const FontProgram&) = delete;
    FontProgram& operator=(const FontProgram&) = delete;

    Outlines outlines() const { return outlines_; }
    unsigned unitsPerEm() const { return unitsPerEm_; }
    // Font units, as the face's metrics give them.
    int advance(quint32 glyph) const;
    double ascent() const;
    double descent() const;  // below the baseline: negative
    double capHeight() const;
    double italicAngle() const;  // degrees, negative when the face leans right
    // The box that holds every glyph of `glyphs` drawn at one origin, in font units, y upwards.
    struct Box {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    Box bounds(const std::set<quint32>& glyphs) const;

    // The font program holding `glyphs` and glyph 0, every glyph at its number: a TrueType font
    // file, or a bare CFF font for CFF outlines. Throws std::runtime_error when the subsetter
    // refuses the face.
    QByteArray subset(const std::set<quint32>& glyphs) const;

  private:
    struct Face;
    std::unique_ptr<Face> face_;
    Outlines outlines_ = Outlines::TrueType;
    unsigned unitsPerEm_ = 1000;
    mutable std::vector<int> advances_;  // looked up once each; -1 until then
};

}  // namespace report
