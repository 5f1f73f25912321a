// The preview's side panel (DESIGN sections 5 and 6): beside the pages, the report's outline as
// its pages bring it (each chamber, under it its addresses and, in the summary, their pallets),
// each entry with its first page, or the pages' thumbnails (forms/preview_thumbnails.h); a switch
// at its top picks one, and shows only once the report has an outline entry. In both a click goes
// to a page and the page shown is marked. A tool-bar button shows or hides the panel; that choice
// and the view picked are kept for the next preview.
#pragma once

#include <QWidget>
#include <vector>

class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace report {
class Viewer;
}

namespace forms {

class PreviewThumbnails;

class PreviewOutline : public QWidget {
    Q_OBJECT

  public:
    PreviewOutline(report::Viewer& viewer, QWidget* parent = nullptr);
    ~PreviewOutline() override;

    // The tool-bar button that shows and hides the panel; the tool bar takes it over.
    QToolButton& toggle() const { return *B_Indice; }
    QTreeWidget& tree() const { return *tvIndice; }
    PreviewThumbnails& thumbnails() const { return *lvMiniaturas; }
    // The switch's two buttons: the outline and the thumbnails.
    QToolButton& outlineView() const { return *B_VerIndice; }
    QToolButton& thumbnailView() const { return *B_VerMiniaturas; }
    // Whether the outline or the thumbnails show; the thumbnails while the report has no entry.
    bool showsOutline() const;
    // Whether the user wants the panel; it shows once the report has a page.
    bool wanted() const { return wanted_; }
    void setWanted(bool on);
    // The entry marked for the page shown, or none.
    QTreeWidgetItem* marked() const { return marked_; }
    // The page an entry goes to.
    static int pageOf(const QTreeWidgetItem& item);

  protected:
    // The words follow the language of the translations installed.
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void restart();
    void addPages(int count);
    void markCurrent();
    void go(QTreeWidgetItem* item);
    void updateVisibility();
    void pickView(bool outline);

    report::Viewer& viewer_;
    QToolButton* B_Indice = nullptr;
    QTreeWidget* tvIndice = nullptr;
    PreviewThumbnails* lvMiniaturas = nullptr;
    QToolButton* B_VerIndice = nullptr;
    QToolButton* B_VerMiniaturas = nullptr;
    QWidget* switch_ = nullptr;
    QStackedWidget* views_ = nullptr;
    std::vector<QTreeWidgetItem*> entries_;  // in the report's order
    std::vector<QTreeWidgetItem*> open_;     // the last entry of each level so far
    QTreeWidgetItem* marked_ = nullptr;
    int pagesRead_ = 0;
    bool wanted_ = true;
    bool outlinePicked_ = true;
};

}  // namespace forms
