// TNumEdit, the numeric edit control (DESIGN section 5, controls): a one-line field for a number
// with a fixed count of decimals. Focused, it edits the plain number and lets through only what
// num_edit_rules.h allows; unfocused, it paints the value formatted (optionally with thousands
// separators) and aligned. Leaving it checks the value against MinValue..MaxValue when either
// bound is set, and keeps the focus when the value is out of range. A full field (its width, or
// numedit::kMaxSignificantDigits) takes nothing more, typed, pasted or dropped, and beeps.
#pragma once

#include <QLineEdit>
#include <QLocale>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ Value WRITE setValue)

  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return FAlignment; }
    // Left, right or centred, for editing and for the painted value alike.
    void setAlignment(Qt::Alignment alignment);
    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool on);
    double Value() const;
    void setValue(double value);

    // The text the unfocused look paints.
    QString paintedText() const;
    // Whether `text` fits the field's width without scrolling, the caret included.
    bool fitsWidth(const QString& text) const;

  signals:
    // OnEnter, OnExit and OnKeyDown of the control.
    void entered();
    void exited();
    void keyDown(QKeyEvent* event);
    // OnOutOfRange: the value failed the range check on leaving. When nothing listens, the
    // control beeps instead.
    void outOfRange(TNumEdit* sender);
    // Every refusal sounds the system beep; this tells a listener that it did.
    void beeped();

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void beep();
    void selectAllIfFocused();
    bool passesRangeCheck() const;
    // Where the text sits inside the frame.
    QRect textArea() const;
    // Runs an edit of the line edit's own (paste, drop, menu, editing keys) and undoes it with a
    // beep when it leaves more than the field can show.
    void keepWithinField(const std::function<void()>& edit);
    // The character a key press types, or nothing for keys that type none (arrows, Delete, Tab).
    QChar typedCharacter(const QKeyEvent& event) const;

    Qt::Alignment FAlignment = Qt::AlignRight;
    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool selectOnPress_ = false;
};
