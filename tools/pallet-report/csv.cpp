// Rows as CSV.
#include "csv.h"

namespace {

std::string quoted(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void writeCsv(db::Cursor& cursor, std::ostream& out) {
    const auto& columns = cursor.columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        out << (i ? "," : "") << quoted(columns[i].name);
    out << "\r\n";
    // Once the output refuses a write there is no point reading the rest.
    while (out && cursor.next()) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            out << (i ? "," : "") << quoted(db::plainText(cursor.value(static_cast<int>(i))));
        out << "\r\n";
    }
}
