// The semicolon-separated export file (DESIGN section 2, forms/): UTF-8 with a byte-order mark,
// each item followed by ";" (a ";" inside an item is dropped, a line break inside it becomes a
// blank, so that one record is one line; nothing is quoted), each line followed by carriage
// return and line feed, the last one included. Lines are written as they
// come through io::OutputFile, so memory stays flat however many rows, and a failure before
// commit() leaves an earlier file at the path as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/io/output_file.h"

namespace forms {

class CsvWriter {
  public:
    // Opens the file; throws std::runtime_error "cannot write PATH: REASON".
    explicit CsvWriter(const QString& path);

    void item(const QString& text);
    void endLine();
    // Puts the finished file in place; throws std::runtime_error "cannot write PATH: REASON"
    // with the first failure met.
    void commit();

  private:
    io::OutputFile file_;
    QByteArray line_;
};

}  // namespace forms
