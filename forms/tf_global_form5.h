// TF_Global_Form5, the root of the family's base forms (DESIGN section 2, forms/): only a
// layout, the white toolbar strip at the window's top above a client area. No behaviour; the
// single-record and consultation bases add theirs.
#pragma once

#include <QDialog>

class QFrame;
class QToolBar;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT

  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

  protected:
    // The panel below the toolbar where derived forms lay out their controls.
    QWidget* clientArea() const { return clientArea_; }
    // Sizes the window so that the client area below the toolbar has this size, in pixels; a
    // fixed-size window keeps it.
    void setClientSize(int width, int height);
    // A sizeable border (with system menu, minimise and close boxes) instead of the fixed one.
    void setSizeable();
    void changeEvent(QEvent* event) override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

  private:
    // The caption in the language of the translations installed, while it is the form's own.
    void retranslate();

    QWidget* clientArea_ = nullptr;
    QString caption_;  // the form's own caption as last shown
    bool sizeable_ = false;
};
