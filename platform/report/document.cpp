// A generated report held for viewing (DESIGN section 6).
#include "platform/report/document.h"

namespace report {

// Collects pages one at a time from a generator, so the first can be shown before the rest exist.
// The report is held by reference and must outlive the document.
Document::Document(Report& report, QDateTime printTime)
    : report_(report), generator_(std::make_unique<Generator>(report, std::move(printTime))) {}

bool Document::produceNext() {
    if (complete_) return false;
    std::optional<Page> page = generator_->nextPage();
    if (!page) {
        complete_ = true;
        // Must be asked before the generator is destroyed below.
        selectedNothing_ = !generator_->readAnyRow();
        generator_.reset();
        return false;
    }
    pages_.push_back(std::move(*page));
    return true;
}

void Document::produceUntil(int count) {
    while (pageCount() < count && produceNext()) {
    }
}

void Document::produceAll() {
    while (produceNext()) {
    }
}

}  // namespace report
