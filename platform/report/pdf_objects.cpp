// The object layer of a PDF file.
#include "platform/report/pdf_objects.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace report::pdf {

namespace {
// Level 6 balances size and time: page contents are repetitive text and compress well at once.
constexpr int kCompression = 6;
}  // namespace

void appendNumber(QByteArray& out, double value, int decimals) {
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fixed notation spells out every digit, so a huge value such as 1e40 does not fit the 32
    // bytes; it is written as 0 to keep the operand count right.
    if (error != std::errc()) {
        out.append('0');
        return;
    }
    char* last = end;
    // Only digits after a point may be trimmed: without this test "100" at 0 decimals would shrink
    // to "1". The point stops the loop, so "3.00" becomes "3." and then "3".
    if (decimals > 0) {
        while (last[-1] == '0') --last;
        if (last[-1] == '.') --last;
    }
    // A small negative value rounds to a signed zero: -0.001 at 2 decimals gives "-0.00", trimmed
    // to "-0".
    if (last - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
        out.append('0');
        return;
    }
    out.append(buffer, last - buffer);
}

void appendPath(QByteArray& out, const QPainterPath& path, const QTransform& place) {
    const auto point = [&](const QPainterPath::Element& e) {
        const QPointF p = place.map(QPointF(e.x, e.y));
        appendNumber(out, p.x());
        out += ' ';
        appendNumber(out, p.y());
        out += ' ';
    };
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                // A new move closes the figure before it; the last figure has no move after it and
                // is closed behind the loop.
                if (open) out += "h ";
                point(e);
                out += "m ";
                open = true;
                break;
            case QPainterPath::LineToElement:
                point(e);
                out += "l ";
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 >= path.elementCount()) return;  // a curve needs two more points
                point(e);
                // Advancing i here consumes the curve's second control point and its end point, so
                // the loop resumes at the element after them.
                point(path.elementAt(++i));
                point(path.elementAt(++i));
                out += "c ";
                break;
            case QPainterPath::CurveToDataElement:
                break;  // read with its curve
        }
    }
    if (open) out += "h ";
}

QByteArray textString(const QString& text) {
    bool plain = true;
    // One character outside printable ASCII, a line break included, sends the whole text to the
    // hex form.
    for (QChar c : text) plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (plain) {
        QByteArray out("(");
        for (QChar c : text) {
            if (c == u'(' || c == u')' || c == u'\\') out.append('\\');
            out.append(static_cast<char>(c.unicode()));
        }
        return out.append(')');
    }
    QByteArray out("<FEFF");
    for (QChar c : text) {
        // Four digits and the terminating null. A character beyond the first plane takes two
        // QChars and so comes out as its surrogate pair, as UTF-16 requires.
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", c.unicode());
        out.append(hex, 4);
    }
    return out.append('>');
}

ObjectFile::ObjectFile(QIODevice& out) : out_(out) {
    write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int ObjectFile::reserve() {
    // -1 marks a number handed out but not yet written; finish() refuses to complete the file
    // while one remains.
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size() - 1);
}

void ObjectFile::begin(int number) {
    // Taken before the header goes out, so the offset points at the object's number. at() throws
    // for a number that was never reserved.
    offsets_.at(number) = written_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void ObjectFile::object(int number, const QByteArray& body) {
    begin(number);
    write(body);
    write(QByteArray("\nendobj\n"));
}

void ObjectFile::stream(int number, const QByteArray& entries, const QByteArray& data) {
    // qCompress puts the length before a zlib stream; PDF's Flate filter reads the zlib stream.
    const QByteArray packed = qCompress(data, kCompression);
    const qsizetype size = packed.size() - 4;
    begin(number);
    write("<< /Length " + QByteArray::number(size) + " /Filter /FlateDecode " + entries +
          " >>\nstream\n");
    write(packed.constData() + 4, size);
    write(QByteArray("\nendstream\nendobj\n"));
}

void ObjectFile::finish(int catalog, int info) {
    // The table's own offset, needed after startxref, must be kept before write() moves the count
    // on.
    const qint64 table = written_;
    QByteArray xref = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        if (offsets_[n] < 0)
            throw std::logic_error("pdf: object " + std::to_string(n) + " was never written");
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(offsets_[n]));
        // Entries are exactly 20 bytes (10 + 1 + 5 + 1 + 1 + 2), since readers find entry n by
        // multiplication.
        xref.append(entry, 20);
    }
    xref += "trailer\n<< /Size " + QByteArray::number(offsets_.size()) + " /Root " +
            QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) +
            " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    write(xref);
}

void ObjectFile::write(const char* data, qsizetype size) {
    if (out_.write(data, size) != size)
        throw std::runtime_error("pdf: cannot write: " + out_.errorString().toStdString());
    // Counts bytes from the header on, whatever the device's own position; all offsets in the
    // table rest on it.
    written_ += size;
}

}  // namespace report::pdf
