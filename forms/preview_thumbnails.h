// The preview's page thumbnails (DESIGN sections 5 and 6): a list of small pictures of the pages
// in the side panel, one per page as the pages are produced. A thumbnail is painted from the page
// model by the report engine's one renderer, and only when its row is in view: a few per pass of
// the event loop, so a long report never holds the window up. The page shown is marked and a
// click goes to a page.
#pragma once

#include <QCache>
#include <QImage>
#include <QListView>
#include <QTimer>
#include <vector>

namespace report {
class Viewer;
}

namespace forms {

class ThumbnailModel;

class PreviewThumbnails : public QListView {
    Q_OBJECT

  public:
    explicit PreviewThumbnails(report::Viewer& viewer, QWidget* parent = nullptr);
    ~PreviewThumbnails() override;

    // The pages whose thumbnails were painted, in the order they were painted.
    const std::vector<int>& paintedPages() const { return painted_; }
    // The pages whose rows show in the view now.
    std::vector<int> pagesInView() const;
    bool hasThumbnail(int page) const { return images_.contains(page); }
    // The thumbnail of a page painted so far, or none.
    const QImage* thumbnail(int page) const { return images_.object(page); }
    // A row's name for screen readers and its tool tip.
    static QString pageText(int page);

  protected:
    // The words follow the language of the translations installed.
    void changeEvent(QEvent* event) override;

  private:
    friend class ThumbnailModel;
    void retranslate();
    // The picture a row shows: its thumbnail, or a blank page while it waits to be painted.
    QImage picture(int page);
    void paintSome();
    bool inView(int page) const;
    void restart();
    void addPages(int count);
    void markCurrent();
    QSize thumbnailSize() const;

    report::Viewer& viewer_;
    ThumbnailModel* model_ = nullptr;
    QCache<int, QImage> images_;
    std::vector<int> waiting_;  // pages asked for and not painted yet
    std::vector<int> painted_;
    QTimer painter_;
};

}  // namespace forms
