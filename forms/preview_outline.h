// The preview's outline (DESIGN sections 5 and 6): a side panel beside the pages with the report's
// outline as its pages bring it (each chamber, under it its addresses and, in the summary, their
// pallets), each entry with its first page; a click goes there, and the entry of the page shown
// is marked. A tool-bar button shows or hides the panel; the choice is kept for the next preview.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/ui/languages.h"

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace report {
class Viewer;
}

namespace forms {

class PreviewOutline : public QWidget {
    Q_OBJECT

  public:
    PreviewOutline(report::Viewer& viewer, QWidget* parent = nullptr);
    ~PreviewOutline() override;

    // The tool-bar button that shows and hides the panel; the tool bar takes it over.
    QToolButton& toggle() const { return *B_Indice; }
    QTreeWidget& tree() const { return *tvIndice; }
    // Whether the user wants the panel; it shows once the report has an entry.
    bool wanted() const { return wanted_; }
    void setWanted(bool on);
    // The entry marked for the page shown, or none.
    QTreeWidgetItem* marked() const { return marked_; }
    // The page an entry goes to.
    static int pageOf(const QTreeWidgetItem& item);

  private:
    void restart();
    void addPages(int count);
    void markCurrent();
    void go(QTreeWidgetItem* item);
    void updateVisibility();

    report::Viewer& viewer_;
    QToolButton* B_Indice = nullptr;
    QTreeWidget* tvIndice = nullptr;
    std::vector<QTreeWidgetItem*> entries_;  // in the report's order
    std::vector<QTreeWidgetItem*> open_;     // the last entry of each level so far
    QTreeWidgetItem* marked_ = nullptr;
    int pagesRead_ = 0;
    bool wanted_ = true;
};

// The words of the panel and its button in the preview's three languages.
ui::TextTable previewOutlineTexts();

}  // namespace forms
