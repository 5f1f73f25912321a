// TF_Single_Form5, the single-window base of the family (DESIGN section 2, forms/): the
// toolbar's "&Sair" button, Esc to close wherever the focus is (through the window's pop-up
// menu), and Enter to move between fields. The accounting inconsistency listing derives from it.
#pragma once

#include "forms/tf_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

  protected:
    // Runs on every showing of the window; derived forms extend it and call this one first.
    virtual void FormShow() {}
    // Closes the window; a modal window ends its modal loop.
    void B_SairClick();
    // Clicks B_Sair, so that Esc closes the window wherever the focus is.
    void Sair1Click();

    void showEvent(QShowEvent* event) override;
    // Key preview: the window sees its controls' key presses before they do.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The texts follow the language of the translations installed, also while the window is
    // open; a derived window's own texts are set after the base's.
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void FormCreate();
    // Enter-key navigation; true when the key was swallowed.
    bool FormKeyPress(QWidget* focused);
};
