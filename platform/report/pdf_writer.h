// PDF files of the page model (DESIGN section 6, layer 4): pages are written as they come, one
// content stream each, with the text as glyph runs of embedded TrueType subsets, so the file reads
// back (pdftotext) and prints as the screen shows it. Memory stays flat however many pages: only
// the fonts' glyph sets and the objects' positions are kept until the end.
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

#include "platform/report/page.h"

namespace report {

class PdfWriter {
  public:
    // Starts a PDF file on `out`, with the document's title and the program that made it.
    PdfWriter(QIODevice& out, const QString& title, const QString& creator);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void addPage(const Page& page);
    // The fonts, the resources, the page tree and the cross-reference table. Throws
    // std::runtime_error when the file cannot be written.
    void finish();

  private:
    class Document;
    std::unique_ptr<Document> document_;
};

}  // namespace report
