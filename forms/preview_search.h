// The preview's search (DESIGN sections 5 and 6): a field in the tool bar that finds text on
// every page of the report shown, also on pages still being produced. The first hit shows as
// soon as its page exists and the count grows as pages come; Enter and F3 go to the next hit,
// Shift+Enter and Shift+F3 to the one before, round the report; Esc ends the search and hands
// the focus back (ended()). The hit is marked on the page and scrolled into view. Pages are
// searched from the event loop a slice at a time, so typing never waits for a long report.
#pragma once

#include <QFrame>
#include <vector>

#include "platform/report/page_search.h"

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
namespace report {
class Viewer;
}

namespace forms {

class PreviewSearch : public QFrame {
    Q_OBJECT

  public:
    // The short-cuts (Ctrl+F, F3, Shift+F3) work anywhere in `window`.
    PreviewSearch(report::Viewer& viewer, QWidget& window, QWidget* parent = nullptr);
    ~PreviewSearch() override;

    // Ctrl+F: the caret in the field, what it holds selected.
    void start();
    void next();
    void previous();
    // Esc: the mark leaves the page; the text stays for the next search.
    void end();

    QLineEdit& field() const { return *edtPesquisa; }
    // The hits found so far, in the report's order, and the one shown (-1: none).
    const std::vector<report::SearchHit>& hits() const { return hits_; }
    int currentHit() const { return current_; }
    // Whether every page of a complete report has been searched.
    bool finished() const;
    // What the count shows.
    QString countShown() const;

  signals:
    void ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The words follow the language of the translations installed.
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void restart();
    void searchMore();
    void scheduleSearch();
    void choose(int hit);
    void chooseFirst();
    void updateCount();

    report::Viewer& viewer_;
    QLineEdit* edtPesquisa = nullptr;
    QToolButton* SpeedButtonPesquisaAnterior = nullptr;
    QToolButton* SpeedButtonPesquisaProxima = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* L_Pesquisa = nullptr;
    QTimer* slice_ = nullptr;
    report::TextMetrics metrics_;
    std::optional<report::TextQuery> query_;
    std::vector<report::SearchHit> hits_;
    int searchedPages_ = 0;
    int startPage_ = 1;
    int current_ = -1;
};

}  // namespace forms
