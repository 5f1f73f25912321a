// TF_Preview, the report preview window (DESIGN section 5 and 6): a modal window around the
// report viewer with a tool bar (Sair, Imprime), a paging group with the page field NumEdit1, a
// zoom list, a status line and a pop-up menu whose short-cuts work anywhere in the window. The
// report is produced the first time the page field takes the focus after the window is shown.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>

#include "platform/report/report.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;
namespace report {
class Viewer;
}

class TF_Preview : public QDialog {
    Q_OBJECT

  public:
    // Where errors raised by the window's handlers go (the application's error dialog).
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report (already set to the screen device) and shows the window modally.
    void Execute(report::Report& Report);

    // Replaces the error handler of every preview window; returns the one it replaced. The
    // default shows a warning with the error's text.
    static ErrorHandler setErrorHandler(ErrorHandler handler);

    report::Viewer& viewer() const { return *ppViewer1; }
    bool executed() const { return Executed; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildToolBar();
    QWidget* buildPagingGroup();
    QWidget* buildZoomGroup();
    void buildMenu();
    // Runs a handler; an error goes to the error handler instead of the event loop.
    void guarded(const std::function<void()>& handler);

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent* event);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();

    report::Viewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    bool Executed = false;
};
