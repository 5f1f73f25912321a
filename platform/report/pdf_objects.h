// The object layer of a PDF file: numbered objects written one after the other, streams
// compressed with Flate, the cross-reference table and the trailer. Numbers and texts are spelt as
// PDF spells them. The writer of pages and fonts (pdf_writer.h) builds on it.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <vector>

namespace report::pdf {

// Appends `value` with at most `decimals` decimals and no trailing zeros ("12.5", "-3", "0").
void appendNumber(QByteArray& out, double value, int decimals = 2);

// Appends the operators that trace `path` (moves, lines and curves, each figure closed), its
// points placed by `place` (from the path's coordinates to the page's, in points).
void appendPath(QByteArray& out, const QPainterPath& path, const QTransform& place);

// A text string: (literal) when it is plain ASCII, else UTF-16 in hex with its byte-order mark.
QByteArray textString(const QString& text);

class ObjectFile {
  public:
    // Writes the file's header to `out`. Every write that fails throws std::runtime_error.
    explicit ObjectFile(QIODevice& out);

    // A number for an object written later (objects may refer to it before it is written).
    int reserve();
    void object(int number, const QByteArray& body);
    // A stream with `entries` in its dictionary besides its length and filter. Compressed data
    // are written as they are, flagged as Flate-encoded.
    void stream(int number, const QByteArray& entries, const QByteArray& data);
    // The cross-reference table and the trailer; every reserved object must have been written.
    void finish(int catalog, int info);

  private:
    void begin(int number);
    void write(const char* data, qsizetype size);
    void write(const QByteArray& data) { write(data.constData(), data.size()); }

    QIODevice& out_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_{0};  // by object number; object 0 is the free list's head
};

}  // namespace report::pdf
