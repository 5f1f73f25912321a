// PDF files of the page model (DESIGN section 6, layer 4).
#include "platform/report/pdf_writer.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QHash>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/report/geometry.h"
#include "platform/report/pdf_font.h"
#include "platform/report/pdf_objects.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"
#include "platform/report/visible_text.h"
#include "version.h"

namespace report {

namespace {

constexpr double kPointsPerMm = kPointsPerInch / kMillimetresPerInch;
constexpr double kPointsPerPixel = kPointsPerInch / kMeasuringDpi;
// Shaped texts kept at once; a report repeats its captions, dates and descriptions on many rows.
constexpr std::size_t kMaxShapedTexts = 100000;

// A piece of a text drawn by one embedded font (a text falls back to other faces for characters
// its own font lacks), placed relative to the text's top-left corner.
struct Segment {
    pdf::EmbeddedFont* font = nullptr;  // none for a face that cannot be embedded
    double size = 0;                    // points
    double x = 0;                       // points from the text's left edge
    double baseline = 0;                // points below the text's top
    QByteArray glyphs;                  // the operand of TJ
    // The glyphs' outlines, in points from the text's top-left corner, downwards, for a face that
    // cannot be embedded (a bitmap face, or variable CFF2 outlines): they are drawn as shapes.
    QPainterPath outline;
};

struct ShapedText {
    std::vector<Segment> segments;
    double width = 0;  // points
};

// The characters of a text cut at its box that show, and where they start.
struct VisiblePart {
    QString text;
    double offset = 0;  // points from the whole text's left edge
};

// A font of the page model as the PDF draws it: shaped at the layout's measuring resolution.
struct LayoutFont {
    Font font;
    QFont face;
    double lineHeightMm = 0;
    QHash<QString, ShapedText> texts;
    // Texts cut at their box, by box width, alignment and text: a column repeats them on rows.
    QHash<QString, VisiblePart> cut;
};

// The outlines of glyphs placed at their positions (pixels of the face), in points.
QPainterPath glyphOutlines(const QRawFont& face, const QList<quint32>& glyphs,
                           const QList<QPointF>& positions) {
    QPainterPath outline;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        outline.addPath(face.pathForGlyph(glyphs[i]).translated(positions[i]));
    return QTransform::fromScale(kPointsPerPixel, kPointsPerPixel).map(outline);
}

// A date as PDF spells it: local time with its offset from UTC, D:20240510143000-03'00'.
QByteArray pdfDate(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const int offset = local.offsetFromUtc() / 60;
    QByteArray date = "D:" + local.toString(u"yyyyMMddHHmmss").toLatin1();
    if (offset == 0) return date + 'Z';
    const int minutes = std::abs(offset);
    date += offset < 0 ? '-' : '+';
    date += QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
            QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    return date;
}

}  // namespace

DocumentInfo DocumentInfo::of(const Report& report) {
    DocumentInfo info;
    info.title = report.title();
    info.author = report.author();
    info.subject = report.subject();
    info.language = report.language();
    info.creator = QStringLiteral("palletreport %1").arg(QLatin1String(pallet::kVersion));
    info.producer =
        QStringLiteral("palletreport %1 PDF writer").arg(QLatin1String(pallet::kVersion));
    return info;
}

class PdfWriter::Document {
  public:
    Document(QIODevice& out, DocumentInfo info) : file_(out), info_(std::move(info)) {
        pageTree_ = file_.reserve();
        resources_ = file_.reserve();
    }

    void addPage(const Page& page) {
        content_.clear();
        fill_.reset();
        stroke_.reset();
        lineWidth_ = -1;
        font_ = nullptr;
        pageHeight_ = page.heightMm * kPointsPerMm;
        for (const DisplayItem& item : page.items) {
            std::visit([&](const auto& i) { draw(page, i); }, item);
        }
        const int contents = file_.reserve();
        file_.stream(contents, QByteArray(), content_);
        const int number = file_.reserve();
        QByteArray body =
            "<< /Type /Page /Parent " + QByteArray::number(pageTree_) + " 0 R /MediaBox [0 0 ";
        pdf::appendNumber(body, page.widthMm * kPointsPerMm);
        body += ' ';
        pdf::appendNumber(body, pageHeight_);
        body += "] /Resources " + QByteArray::number(resources_) + " 0 R /Contents " +
                QByteArray::number(contents) + " 0 R >>";
        file_.object(number, body);
        pages_.push_back(number);
        for (const OutlineMark& mark : page.outline)
            outline_.push_back({mark, number, pageHeight_ - mark.topMm * kPointsPerMm});
    }

    void finish() {
        QByteArray fonts;
        for (const auto& font : fonts_)
            fonts += " /" + font->name() + ' ' + QByteArray::number(font->write(file_)) + " 0 R";
        QByteArray images;
        for (std::size_t i = 0; i < images_.size(); ++i)
            images +=
                " /Im" + QByteArray::number(i + 1) + ' ' + QByteArray::number(images_[i]) + " 0 R";
        file_.object(resources_, "<< /ProcSet [/PDF /Text /ImageC] /Font <<" + fonts +
                                     " >> /XObject <<" + images + " >> >>");
        QByteArray kids;
        for (int page : pages_) kids += QByteArray::number(page) + " 0 R ";
        file_.object(pageTree_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                    QByteArray::number(static_cast<qulonglong>(pages_.size())) +
                                    " >>");
        const int catalog = file_.reserve();
        QByteArray entries;
        if (const int outlines = writeOutline())
            entries += " /Outlines " + QByteArray::number(outlines) + " 0 R /PageMode /UseOutlines";
        if (!info_.language.isEmpty()) entries += " /Lang " + pdf::textString(info_.language);
        file_.object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree_) + " 0 R" +
                                  entries + " >>");
        const int info = file_.reserve();
        QByteArray fields;
        const auto field = [&fields](const char* key, const QString& value) {
            if (!value.isEmpty()) fields += QByteArray(" /") + key + ' ' + pdf::textString(value);
        };
        field("Title", info_.title);
        field("Author", info_.author);
        field("Subject", info_.subject);
        field("Creator", info_.creator);
        field("Producer", info_.producer);
        const QByteArray date = pdfDate(info_.created);
        file_.object(info,
                     "<<" + fields + " /CreationDate (" + date + ") /ModDate (" + date + ") >>");
        file_.finish(catalog, info);
    }

  private:
    struct Bookmark {
        OutlineMark mark;
        int page = 0;    // the page's object
        double top = 0;  // points from the page's bottom
    };

    // The outline's tree: each entry under the nearest entry before it of a lower level. Returns
    // the outline dictionary's object, 0 when the report has no outline.
    int writeOutline() {
        if (outline_.empty()) return 0;
        const int root = file_.reserve();
        std::vector<int> objects;
        for (std::size_t i = 0; i < outline_.size(); ++i) objects.push_back(file_.reserve());
        // By entry: its parent (-1 for the root) and its children.
        std::vector<int> parent(outline_.size(), -1);
        std::vector<std::vector<std::size_t>> children(outline_.size() + 1);
        std::vector<std::size_t> open;  // the chain of entries the next one may go under
        for (std::size_t i = 0; i < outline_.size(); ++i) {
            while (!open.empty() && outline_[open.back()].mark.level >= outline_[i].mark.level)
                open.pop_back();
            parent[i] = open.empty() ? -1 : static_cast<int>(open.back());
            children[open.empty() ? outline_.size() : open.back()].push_back(i);
            open.push_back(i);
        }
        const auto objectOf = [&](int entry) { return entry < 0 ? root : objects[entry]; };
        const auto ref = [](int object) { return QByteArray::number(object) + " 0 R"; };
        const auto firstLast = [&](const std::vector<std::size_t>& list) -> QByteArray {
            if (list.empty()) return {};
            return " /First " + ref(objects[list.front()]) + " /Last " + ref(objects[list.back()]) +
                   " /Count " + QByteArray::number(static_cast<qulonglong>(list.size()));
        };
        for (std::size_t i = 0; i < outline_.size(); ++i) {
            const std::vector<std::size_t>& siblings =
                children[parent[i] < 0 ? outline_.size() : static_cast<std::size_t>(parent[i])];
            const auto at = std::find(siblings.begin(), siblings.end(), i) - siblings.begin();
            QByteArray body = "<< /Title " + pdf::textString(outline_[i].mark.title) + " /Parent " +
                              ref(objectOf(parent[i]));
            if (at > 0) body += " /Prev " + ref(objects[siblings[at - 1]]);
            if (at + 1 < static_cast<std::ptrdiff_t>(siblings.size()))
                body += " /Next " + ref(objects[siblings[at + 1]]);
            body += firstLast(children[i]);
            body += " /Dest [" + ref(outline_[i].page) + " /XYZ 0 ";
            pdf::appendNumber(body, outline_[i].top);
            body += " 0] >>";
            file_.object(objects[i], body);
        }
        file_.object(root, "<< /Type /Outlines" + firstLast(children[outline_.size()]) + " >>");
        return root;
    }

    double x(double mm) const { return mm * kPointsPerMm; }
    double y(double mm) const { return pageHeight_ - mm * kPointsPerMm; }

    void number(double value) {
        pdf::appendNumber(content_, value);
        content_ += ' ';
    }

    void color(QRgb rgb, const char* op) {
        for (int part : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
            pdf::appendNumber(content_, part / 255.0, 3);
            content_ += ' ';
        }
        content_ += op;
    }

    void setFill(QRgb rgb) {
        if (fill_ == rgb) return;
        color(rgb, "rg\n");
        fill_ = rgb;
    }

    void setStroke(QRgb rgb, double width) {
        if (stroke_ != rgb) {
            color(rgb, "RG\n");
            stroke_ = rgb;
        }
        if (lineWidth_ != width) {
            number(width);
            content_ += "w\n";
            lineWidth_ = width;
        }
    }

    void rectangle(double left, double top, double width, double height) {
        number(x(left));
        number(y(top + height));
        number(x(width));
        number(x(height));
        content_ += "re ";
    }

    void draw(const Page& page, const TextRun& run) {
        LayoutFont& font = layoutFont(page, run.font);
        const ShapedText* shaped = &shape(font, run.text);
        if (shaped->segments.empty()) return;
        const RectMm& box = run.box;
        double left = x(box.left());
        if (run.align == Align::Right)
            left = x(box.right()) - shaped->width;
        else if (run.align == Align::Center)
            left = x(box.center().x()) - shaped->width / 2;
        setFill(run.color);
        // A text wider than its box is cut at the box's edges, as a fixed-width field shows it;
        // only the characters that show go into the file, so search and copy find what is seen.
        const bool fits = !run.cut || shaped->width <= x(box.width());
        if (!fits) {
            // A copy: shaping it may clear the caches it lives in.
            const VisiblePart part = visibleIn(font, run, left - x(box.left()), x(box.width()));
            if (part.text.isEmpty()) return;
            shaped = &shape(font, part.text);
            left += part.offset;
        }
        const pdf::EmbeddedFont* fontBefore = font_;
        const double sizeBefore = fontSize_;
        if (!fits) {
            content_ += "q ";
            rectangle(box.left(), box.top(), box.width(), font.lineHeightMm + box.height());
            content_ += "W n\n";
        }
        const double top = x(box.top());
        bool inText = false;
        for (const Segment& segment : shaped->segments) {
            if (!segment.font) continue;
            if (!inText) content_ += "BT\n";
            inText = true;
            if (font_ != segment.font || fontSize_ != segment.size) {
                content_ += '/' + segment.font->name() + ' ';
                number(segment.size);
                content_ += "Tf\n";
                font_ = segment.font;
                fontSize_ = segment.size;
            }
            content_ += "1 0 0 1 ";
            number(left + segment.x);
            number(pageHeight_ - top - segment.baseline);
            content_ += "Tm ";
            content_ += segment.glyphs;
            content_ += " TJ\n";
        }
        if (inText) content_ += "ET\n";
        for (const Segment& segment : shaped->segments) {
            if (segment.font) continue;
            pdf::appendPath(content_, segment.outline,
                            QTransform(1, 0, 0, -1, left, pageHeight_ - top));
            content_ += "f\n";
        }
        if (!fits) {
            content_ += "Q\n";
            font_ = fontBefore;
            fontSize_ = sizeBefore;
        }
    }

    void draw(const Page&, const LineItem& line) {
        setStroke(line.color, line.width * kPointsPerMm);
        number(x(line.from.x()));
        number(y(line.from.y()));
        content_ += "m ";
        number(x(line.to.x()));
        number(y(line.to.y()));
        content_ += "l S\n";
    }

    void draw(const Page&, const BoxItem& box) {
        setFill(box.fill);
        rectangle(box.rect.left(), box.rect.top(), box.rect.width(), box.rect.height());
        content_ += "f\n";
    }

    void draw(const Page&, const ImageItem& item) {
        if (item.image.isNull()) return;
        const int index = imageIndex(item.image);
        content_ += "q ";
        number(x(item.rect.width()));
        content_ += "0 0 ";
        number(x(item.rect.height()));
        number(x(item.rect.left()));
        number(y(item.rect.bottom()));
        content_ += "cm /Im" + QByteArray::number(index) + " Do Q\n";
    }

    // The image's object, written at its first use; an image repeated on every page (the
    // company's logo) is stored once.
    int imageIndex(const QImage& image) {
        auto known = imageByKey_.constFind(image.cacheKey());
        if (known != imageByKey_.constEnd()) return *known;
        const QByteArray size = "/Width " + QByteArray::number(image.width()) + " /Height " +
                                QByteArray::number(image.height());
        QByteArray mask;
        if (image.hasAlphaChannel()) {
            const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
            QByteArray levels;
            for (int row = 0; row < alpha.height(); ++row)
                levels.append(reinterpret_cast<const char*>(alpha.constScanLine(row)),
                              alpha.width());
            const int number = file_.reserve();
            file_.stream(number,
                         "/Type /XObject /Subtype /Image " + size +
                             " /ColorSpace /DeviceGray /BitsPerComponent 8",
                         levels);
            mask = " /SMask " + QByteArray::number(number) + " 0 R";
        }
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        for (int row = 0; row < rgb.height(); ++row)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(row)), rgb.width() * 3);
        const int number = file_.reserve();
        file_.stream(number,
                     "/Type /XObject /Subtype /Image " + size +
                         " /ColorSpace /DeviceRGB /BitsPerComponent 8" + mask,
                     pixels);
        images_.push_back(number);
        const int index = static_cast<int>(images_.size());
        imageByKey_.insert(image.cacheKey(), index);
        return index;
    }

    LayoutFont& layoutFont(const Page& page, unsigned short index) {
        if (page.fonts.get() != fontTable_) {
            fontTable_ = page.fonts.get();
            byIndex_.clear();
        }
        if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
        LayoutFont*& entry = byIndex_[index];
        if (entry) return *entry;
        const Font& font = page.fonts->at(index);
        for (const auto& known : layoutFonts_) {
            if (known->font == font) return *(entry = known.get());
        }
        auto made = std::make_unique<LayoutFont>();
        made->font = font;
        made->face = font.toQFont();
        made->lineHeightMm = metrics_.lineHeightMm(font);
        layoutFonts_.push_back(std::move(made));
        return *(entry = layoutFonts_.back().get());
    }

    // What shows of a run drawn from `textLeft` in a box `boxWidth` wide (points from the box's
    // left edge), found once per text, box width and alignment.
    const VisiblePart& visibleIn(LayoutFont& font, const TextRun& run, double textLeft,
                                 double boxWidth) {
        const QString key = QString::number(boxWidth, 'f', 3) + u'|' +
                            QString::number(static_cast<int>(run.align)) + u'|' + run.text;
        auto known = font.cut.constFind(key);
        if (known != font.cut.constEnd()) return *known;
        ++shapedTexts_;
        return *font.cut.insert(key, visiblePart(font, run.text, textLeft, 0, boxWidth));
    }

    // The characters of `text`, drawn from `textLeft`, that show at least in part between
    // `boxLeft` and `boxRight` (all in points).
    VisiblePart visiblePart(const LayoutFont& font, const QString& text, double textLeft,
                            double boxLeft, double boxRight) {
        const auto prefixWidth = [&](qsizetype length) {
            if (length <= 0) return 0.0;
            return shapeLine(text.left(length), font.face, measuringDevice()).width *
                   kPointsPerPixel;
        };
        const VisibleRange shown = visibleRange(text, textLeft, boxLeft, boxRight, prefixWidth);
        if (shown.end <= shown.first) return {};
        return {text.mid(shown.first, shown.end - shown.first), prefixWidth(shown.first)};
    }

    const ShapedText& shape(LayoutFont& font, const QString& text) {
        auto known = font.texts.constFind(text);
        if (known != font.texts.constEnd()) return *known;
        if (shapedTexts_ >= kMaxShapedTexts) {
            for (const auto& each : layoutFonts_) {
                each->texts.clear();
                each->cut.clear();
            }
            shapedTexts_ = 0;
        }
        const ShapedLine line = shapeLine(text, font.face, measuringDevice());
        ShapedText shaped;
        shaped.width = line.width * kPointsPerPixel;
        for (const QGlyphRun& run : line.runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            if (glyphs.isEmpty()) continue;
            const QList<QPointF> positions = run.positions();
            const QRawFont face = run.rawFont();
            Segment segment;
            segment.font = embeddedFont(face);
            segment.size = face.pixelSize() * kPointsPerPixel;
            segment.x = positions.front().x() * kPointsPerPixel;
            segment.baseline = positions.front().y() * kPointsPerPixel;
            if (segment.font) {
                segment.font->mapCharacters(text);
                segment.font->appendGlyphs(segment.glyphs, glyphs, positions, face.pixelSize());
            } else {
                segment.outline = glyphOutlines(face, glyphs, positions);
            }
            shaped.segments.push_back(std::move(segment));
        }
        ++shapedTexts_;
        return *font.texts.insert(text, std::move(shaped));
    }

    // The face's font in the file, made at its first use; none for a face that cannot be embedded.
    pdf::EmbeddedFont* embeddedFont(const QRawFont& face) {
        const QString key = face.familyName() + u'|' + face.styleName();
        auto known = fontByFace_.constFind(key);
        if (known != fontByFace_.constEnd()) return *known;
        pdf::EmbeddedFont* font = nullptr;
        try {
            const QByteArray name =
                'F' + QByteArray::number(static_cast<qulonglong>(fonts_.size()) + 1);
            fonts_.push_back(std::make_unique<pdf::EmbeddedFont>(face, name));
            font = fonts_.back().get();
        } catch (const std::runtime_error&) {
            // drawn as shapes: the page looks the same, only the text of these glyphs cannot be
            // copied
        }
        fontByFace_.insert(key, font);
        return font;
    }

    pdf::ObjectFile file_;
    DocumentInfo info_;
    std::vector<Bookmark> outline_;
    int pageTree_ = 0;
    int resources_ = 0;
    std::vector<int> pages_;

    TextMetrics metrics_;
    std::vector<std::unique_ptr<LayoutFont>> layoutFonts_;
    const FontTable* fontTable_ = nullptr;
    std::vector<LayoutFont*> byIndex_;  // the page model's font table, index by index
    std::size_t shapedTexts_ = 0;
    std::vector<std::unique_ptr<pdf::EmbeddedFont>> fonts_;
    QHash<QString, pdf::EmbeddedFont*> fontByFace_;
    std::vector<int> images_;  // object numbers; /Im1 is the first
    QHash<qint64, int> imageByKey_;

    // The page being written and the graphics state its content has set.
    QByteArray content_;
    double pageHeight_ = 0;
    std::optional<QRgb> fill_;
    std::optional<QRgb> stroke_;
    double lineWidth_ = -1;
    const pdf::EmbeddedFont* font_ = nullptr;
    double fontSize_ = 0;
};

// The pages between the caller and the writing thread. The document lives on that thread from
// start to end, because the faces it embeds belong to the thread that shaped the text.
struct PdfWriter::Pipeline {
    static constexpr std::size_t kPagesAhead = 4;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Page> pages;
    bool closing = false;   // no more pages come
    bool complete = false;  // ... and the file is to be completed
    std::exception_ptr failure;
    std::thread worker;

    void write(QIODevice& out, const DocumentInfo& info) {
        try {
            Document document(out, info);
            std::unique_lock lock(mutex);
            while (true) {
                changed.wait(lock, [&] { return !pages.empty() || closing; });
                if (pages.empty()) break;
                Page page = std::move(pages.front());
                pages.pop_front();
                lock.unlock();
                changed.notify_all();
                document.addPage(page);
                lock.lock();
            }
            if (complete) {
                lock.unlock();
                document.finish();
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            failure = std::current_exception();
            pages.clear();
        }
        changed.notify_all();
    }

    // Waits for the thread: it writes the pages handed over and completes the file, or, when
    // `abandon`, stops at once.
    void stop(bool abandon) {
        {
            std::lock_guard lock(mutex);
            closing = true;
            complete = !abandon;
            if (abandon) pages.clear();
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }
};

PdfWriter::PdfWriter(QIODevice& out, DocumentInfo info) : pipeline_(std::make_unique<Pipeline>()) {
    pipeline_->worker =
        std::thread([this, &out, info = std::move(info)] { pipeline_->write(out, info); });
}

PdfWriter::~PdfWriter() {
    pipeline_->stop(true);
}

void PdfWriter::addPage(Page page) {
    std::unique_lock lock(pipeline_->mutex);
    pipeline_->changed.wait(lock, [&] {
        return pipeline_->pages.size() < Pipeline::kPagesAhead || pipeline_->failure;
    });
    if (pipeline_->failure) std::rethrow_exception(pipeline_->failure);
    pipeline_->pages.push_back(std::move(page));
    lock.unlock();
    pipeline_->changed.notify_all();
}

void PdfWriter::finish() {
    pipeline_->stop(false);
    if (pipeline_->failure) std::rethrow_exception(pipeline_->failure);
}

}  // namespace report
