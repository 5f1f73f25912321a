// A report's PDF held in memory (DESIGN section 6, layer 4).
#include "platform/report/pdf_bytes.h"

#include <QBuffer>

#include "platform/report/pdf_writer.h"

namespace report {

// Pulls pages from the source one at a time until it returns none, writing each into a memory
// buffer.
QByteArray pdfBytes(const Report& report, const PageSource& pages,
                    const std::function<void(int page)>& written) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        PdfWriter writer(out, DocumentInfo::of(report));
        while (std::optional<Page> page = pages()) {
            // Read first, because the page is moved into the writer before the callback runs.
            const int number = page->number;
            writer.addPage(std::move(*page));
            if (written) written(number);
        }
        writer.finish();
    }
    out.close();
    return bytes;
}

}  // namespace report
