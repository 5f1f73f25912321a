// The outlines and metrics of a font face as a PDF file embeds them, through HarfBuzz.
#include "platform/report/font_program.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <stdexcept>

namespace report {

namespace {

// Collects the tables a PDF needs through a callback, joins them into one in-memory font and reads
// everything else from that font through HarfBuzz. The constructor settles the outline kind, which
// later decides the form of the subset, and throws before any metric can be asked of an unusable
// face. Metrics and subsets come from the same face, so glyph numbers agree between them. HarfBuzz
// objects are held by owning pointers whose deleter is the matching destroy function.
template <auto destroy>
struct Release {
    template <typename T>
    void operator()(T* object) const {
        destroy(object);
    }
};
using HbBlob = std::unique_ptr<hb_blob_t, Release<hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, Release<hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Release<hb_font_destroy>>;
using HbSubsetInput = std::unique_ptr<hb_subset_input_t, Release<hb_subset_input_destroy>>;

// Tags are exactly four characters, trailing space included, as in "cvt ".
hb_tag_t tagOf(const char* tag) {
    return hb_tag_from_string(tag, 4);
}

// The table's bytes handed to HarfBuzz without a copy: the blob owns them.
HbBlob blobOf(QByteArray data) {
    // The array moves to the heap so its bytes stay put until HarfBuzz drops the last reference to
    // the blob and calls the lambda.
    auto* owned = new QByteArray(std::move(data));
    return HbBlob(hb_blob_create(owned->constData(), static_cast<unsigned>(owned->size()),
                                 HB_MEMORY_MODE_READONLY, owned,
                                 [](void* bytes) { delete static_cast<QByteArray*>(bytes); }));
}

// Makes a deep copy, so the result outlives the blob.
QByteArray bytesOf(hb_blob_t* blob) {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return QByteArray(data, static_cast<qsizetype>(length));
}

// What embedding reads of a face: its outlines, the metrics the widths and the descriptor come
// from, and the hinting programs of TrueType outlines. Names, character maps and layout tables
// stay out: the PDF maps glyphs to text itself.
constexpr const char* kTables[] = {"head", "hhea", "hmtx", "maxp", "OS/2", "post",
                                   "glyf", "loca", "cvt ", "fpgm", "prep", "CFF "};

}  // namespace

struct FontProgram::Face {
    HbFace face;
    HbFont font;
};

FontProgram::FontProgram(const FontTables& tables) : face_(std::make_unique<Face>()) {
    HbFace builder(hb_face_builder_create());
    std::set<QByteArray> present;
    for (const char* tag : kTables) {
        QByteArray data = tables(tag);
        if (data.isEmpty()) continue;
        present.insert(tag);
        // The builder takes its own reference to the blob, so the temporary may release its one at
        // the end of the statement.
        hb_face_builder_add_table(builder.get(), tagOf(tag), blobOf(std::move(data)).get());
    }
    if (!present.count("head") || !present.count("hhea") || !present.count("hmtx"))
        throw std::runtime_error("font: the face has no horizontal metrics");
    // 'loca' holds the offsets of the glyphs inside 'glyf', so one without the other is no use.
    if (present.count("glyf") && present.count("loca"))
        outlines_ = Outlines::TrueType;
    else if (present.count("CFF "))
        outlines_ = Outlines::Cff;
    else
        throw std::runtime_error("font: the face has neither TrueType nor CFF outlines");

    // The builder's tables become one font file, which the subsetter reads as any other.
    const HbBlob file(hb_face_reference_blob(builder.get()));
    face_->face.reset(hb_face_create(file.get(), 0));
    // A new HarfBuzz font is scaled to the face's units per em, so the metrics below come out in
    // font units without conversion.
    face_->font.reset(hb_font_create(face_->face.get()));
    unitsPerEm_ = hb_face_get_upem(face_->face.get());
    // One slot per glyph; -1 marks a width not yet looked up, since 0 is a valid width.
    advances_.assign(hb_face_get_glyph_count(face_->face.get()), -1);
}

FontProgram::~FontProgram() = default;

int FontProgram::advance(quint32 glyph) const {
    // A glyph number beyond the face has no slot in the cache and counts as zero wide.
    if (glyph >= advances_.size()) return 0;
    int& known = advances_[glyph];
    if (known < 0) known = hb_font_get_glyph_h_advance(face_->font.get(), glyph);
    return known;
}

double FontProgram::ascent() const {
    hb_position_t value = 0;
    // The fallback variant supplies an estimate when the face does not state the metric.
    hb_ot_metrics_get_position_with_fallback(face_->font.get(),
                                             HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value);
    return value;
}

double FontProgram::descent() const {
    hb_position_t value = 0;
    hb_ot_metrics_get_position_with_fallback(face_->font.get(),
                                             HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value);
    return value;
}

double FontProgram::capHeight() const {
    hb_position_t value = 0;
    hb_ot_metrics_get_position_with_fallback(face_->font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT,
                                             &value);
    return value;
}

double FontProgram::italicAngle() const {
    return hb_style_get_value(face_->font.get(), HB_STYLE_TAG_SLANT_ANGLE);
}

FontProgram::Box FontProgram::bounds(const std::set<quint32>& glyphs) const {
    Box box;
    bool first = true;
    for (quint32 glyph : glyphs) {
        hb_glyph_extents_t e{};
        // Blank glyphs such as the space have no ink and must not stretch the box.
        if (!hb_font_get_glyph_extents(face_->font.get(), glyph, &e) || e.width == 0) continue;
        // HarfBuzz measures height downwards from the top edge, so it is negative: a top of 700
        // and a height of -710 give yMin -10 and yMax 700.
        const Box glyphBox{double(e.x_bearing), double(e.y_bearing + e.height),
                           double(e.x_bearing + e.width), double(e.y_bearing)};
        // The first inked glyph replaces the zero box, which would otherwise force the origin into
        // the result. With no inked glyph the box stays all zeros.
        if (first) {
            box = glyphBox;
            first = false;
            continue;
        }
        box.xMin = std::min(box.xMin, glyphBox.xMin);
        box.yMin = std::min(box.yMin, glyphBox.yMin);
        box.xMax = std::max(box.xMax, glyphBox.xMax);
        box.yMax = std::max(box.yMax, glyphBox.yMax);
    }
    return box;
}

QByteArray FontProgram::subset(const std::set<quint32>& glyphs) const {
    const HbSubsetInput input(hb_subset_input_create_or_fail());
    if (!input) throw std::runtime_error("font: out of memory");
    // This set belongs to the input and is not released separately.
    hb_set_t* kept = hb_subset_input_glyph_set(input.get());
    for (quint32 glyph : glyphs) hb_set_add(kept, glyph);
    // Without this flag the kept glyphs would be renumbered from 0, and glyph 40 might become
    // glyph 1 while pages already refer to 40.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    const HbFace cut(hb_subset_or_fail(face_->face.get(), input.get()));
    if (!cut) throw std::runtime_error("font: the subsetter refused the face");
    // TrueType outlines are embedded as a whole font file, CFF outlines as the bare table taken
    // out of it.
    const HbBlob program(outlines_ == Outlines::TrueType
                             ? hb_face_reference_blob(cut.get())
                             : hb_face_reference_table(cut.get(), tagOf("CFF ")));
    return bytesOf(program.get());
}

}  // namespace report
