// PDF files of the page model (DESIGN section 6, layer 4): pages are written as they come, one
// content stream each, with the text as glyph runs of embedded font subsets, so the file reads
// back (pdftotext) and prints as the screen shows it. Memory stays flat however many pages: only
// the fonts' glyph sets and the objects' positions are kept until the end.
//
// Pages are written on a thread of the writer's own while the caller generates the next ones; a
// few pages wait in between at most. Writing shares no state with the caller but the output
// device, which the caller leaves alone until finish() returns or the writer is gone. A failure
// of the thread (the device refusing to write) comes back from the next addPage() or finish().
#pragma once

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <memory>

#include "platform/report/page.h"

namespace report {

class Report;

// What a PDF says of itself: its document information and its language.
struct DocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;                                   // the program the document was made with
    QString producer;                                  // the program that wrote the PDF
    QString language;                                  // a language tag, "pt-BR"; none when empty
    QDateTime created = QDateTime::currentDateTime();  // written in local time with its offset

    // The report's title, author, subject and language; this program, with its version, as
    // creator and producer.
    static DocumentInfo of(const Report& report);
};

class PdfWriter {
  public:
    // Starts a PDF file on `out`. The outline marks of the pages become the file's bookmarks.
    PdfWriter(QIODevice& out, DocumentInfo info);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Hands a page to the writing thread. Throws the error that stopped the writing, if any.
    void addPage(Page page);
    // Waits for the pages handed over, then writes the fonts, the resources, the page tree and
    // the cross-reference table. Throws std::runtime_error when the file cannot be written.
    void finish();

  private:
    class Document;
    struct Pipeline;
    std::unique_ptr<Pipeline> pipeline_;
};

}  // namespace report
