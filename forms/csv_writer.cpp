// The semicolon-separated export file (DESIGN section 2, forms/).
#include "forms/csv_writer.h"

namespace forms {

CsvWriter::CsvWriter(const QString& path) : file_(path) {
    file_.open();
    file_.write("\xEF\xBB\xBF");
}

void CsvWriter::item(const QString& text) {
    QString cleaned = text;
    cleaned.remove(u';');
    // A line break would end the record in the middle: CR LF, CR and LF each become one blank.
    if (cleaned.contains(u'\r') || cleaned.contains(u'\n')) {
        cleaned.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
        cleaned.replace(u'\r', u' ');
        cleaned.replace(u'\n', u' ');
    }
    line_ += cleaned.toUtf8();
    line_ += ';';
}

// Only this call passes items on to the file, so items not followed by endLine() are absent from
// what commit() puts in place.
void CsvWriter::endLine() {
    line_ += "\r\n";
    file_.write(line_);
    line_.clear();
}

void CsvWriter::commit() {
    file_.commit();
}

}  // namespace forms
