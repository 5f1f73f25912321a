// A banded report layout (DESIGN section 6, layout model).
#include "platform/report/report.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace report {

// Combines four fixed bands with the added groups into one ordered list of band pointers, which
// both name lookups walk. When a name occurs twice, the first in that order is found.
Report::Report(QString name)
    : name_(std::move(name)),
      pageHeader_(QStringLiteral("PageHeader"), BandKind::PageHeader),
      detail_(QStringLiteral("Detail"), BandKind::Detail),
      summary_(QStringLiteral("Summary"), BandKind::Summary),
      pageFooter_(QStringLiteral("PageFooter"), BandKind::PageFooter) {}

// The returned reference stays valid while more groups are added, because a deque does not move
// its elements when it grows at the end.
Group& Report::addGroup(QString name, QString breakColumn) {
    groups_.emplace_back(std::move(name), std::move(breakColumn));
    return groups_.back();
}

std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&pageHeader_};
    for (Group& g : groups_) all.push_back(&g.header());
    all.push_back(&detail_);
    // Footers close from the inside out: groups A and B give header A, header B, detail, footer B,
    // footer A.
    for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) all.push_back(&g->footer());
    all.push_back(&summary_);
    all.push_back(&pageFooter_);
    return all;
}

Element& Report::element(const QString& name) {
    for (Band* band : bands()) {
        if (Element* e = band->find(name)) return *e;
    }
    throw std::out_of_range("report " + name_.toStdString() + " has no element " +
                            name.toStdString());
}

Band& Report::band(const QString& name) {
    for (Band* band : bands()) {
        if (band->name() == name) return *band;
    }
    throw std::out_of_range("report " + name_.toStdString() + " has no band " + name.toStdString());
}

QString Report::suggestedFile() const {
    if (!outputFile_.isEmpty()) return outputFile_;
    // The documents folder is not made on every machine: a file offered there could not be saved.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder, and only the offered path is built here; nothing is created.
    if (!QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Report.pdf"));
}

}  // namespace report
