// TF_Preview, the report preview window (DESIGN section 5 and 6): a modal window around the
// report viewer with a tool bar (Sair, Imprime, Exportar, Envia), a paging group with the page
// field NumEdit1, a zoom list, a status line and a pop-up menu whose short-cuts work anywhere in
// the window. The report is produced the first time the page field takes the focus after the window
// is shown.
// Errors of its handlers and of the report's production go to the application-wide handler.
#pragma once

#include <QDialog>

#include "platform/report/report.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;
namespace forms {
class PreviewOutline;
class PreviewSearch;
}  // namespace forms
namespace report {
class Viewer;
}

class TF_Preview : public QDialog {
    Q_OBJECT

  public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report (already set to the screen device) and shows the window modally.
    void Execute(report::Report& Report);

    report::Viewer& viewer() const { return *ppViewer1; }
    forms::PreviewSearch& search() const { return *search_; }
    forms::PreviewOutline& outline() const { return *outline_; }
    bool executed() const { return Executed; }

  protected:
    void showEvent(QShowEvent* event) override;
    // The texts follow the language of the translations installed, also while it is open.
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void buildToolBar();
    QWidget* buildPagingGroup();
    QWidget* buildZoomGroup();
    void buildMenu();
    QWidget* buildSearch();
    QWidget* buildBody();

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent* event);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    // The zoom list follows a zoom made on the viewer itself: `entry` is the list's entry.
    void ppViewer1ZoomStep(int entry);
    void AdrockComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Sair1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    // Writes the report shown to a file the user picks: a PDF, or its rows as a workbook (.xlsx)
    // or a semicolon-separated file (.csv), by the name's extension.
    void B_ExportarClick();
    // Sends the report shown by e-mail (forms/mail_report.h); shown when mail is configured.
    void B_EnviaClick();

    report::Viewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr;
    QToolButton* B_Envia = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    forms::PreviewSearch* search_ = nullptr;
    forms::PreviewOutline* outline_ = nullptr;
    bool Executed = false;
};
