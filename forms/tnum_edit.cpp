// TNumEdit, the numeric edit control (DESIGN section 5, controls).
#include "forms/tnum_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <memory>

#include "forms/num_edit_rules.h"

namespace {
// QLineEdit's own gap between its frame and its text.
constexpr int kHorizontalMargin = 2;
}  // namespace

// Keeps the number only as text: Value parses it with the current locale, and setValue,
// setDecimals and focusInEvent write it back through valueToText. Typed characters go to
// numedit::typeKey, which decides the new text, while edits left to QLineEdit run inside
// keepWithinField. Gaining the focus selects the text and losing it starts the range check.
// Without the focus, paintEvent draws the formatted value itself.
TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    // Vertical flags from the caller are dropped; the text stays centred vertically.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == FAlignment) return;
    FAlignment = horizontal;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    selectAllIfFocused();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // The text is the only store, so digits that valueToText leaves out at a smaller count do not
    // return when the count is raised again.
    const double value = Value();
    FDecimals = decimals;
    setText(numedit::valueToText(value, FDecimals, QLocale()));
    selectAllIfFocused();
    update();
}

void TNumEdit::setShowSeparator(bool on) {
    if (on == FShowSeparator) return;
    FShowSeparator = on;
    update();
}

double TNumEdit::Value() const {
    return numedit::textToValue(text(), objectName(), QLocale());
}

void TNumEdit::setValue(double value) {
    setText(numedit::valueToText(value, FDecimals, QLocale()));
    selectAllIfFocused();
    update();
}

QString TNumEdit::paintedText() const {
    if (!FShowSeparator) return numedit::valueToText(Value(), FDecimals, QLocale());
    // QLocale groups thousands by default: 1234.5 with two decimals paints as 1.234,50 in a
    // Brazilian locale.
    return QLocale().toString(Value(), 'f', FDecimals);
}

QRect TNumEdit::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins())
        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

// The line edit scrolls once its text and the caret beside it are wider than the text area.
bool TNumEdit::fitsWidth(const QString& text) const {
    const int caret = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // With a text area 60 pixels wide and a caret of 1, text up to 58 pixels wide fits.
    return fontMetrics().horizontalAdvance(text) + 1 + caret <= textArea().width();
}

void TNumEdit::keepWithinField(const std::function<void()>& edit) {
    const QString before = text();
    const int caret = cursorPosition();
    // The edit is made first and judged afterwards, since the text a paste or drop leaves is known
    // only once QLineEdit has done it.
    edit();
    if (!numedit::overflows(before, text(), [this](const QString& t) { return fitsWidth(t); }))
        return;
    // setText moves the caret to the end, so its old position is set after it; a former selection
    // is not restored.
    setText(before);
    setCursorPosition(caret);
    beep();
}

void TNumEdit::beep() {
    QApplication::beep();
    emit beeped();
}

void TNumEdit::selectAllIfFocused() {
    if (hasFocus()) selectAll();
}

bool TNumEdit::passesRangeCheck() const {
    // Both bounds at zero mean no check. One bound alone leaves the other at 0: with MaxValue 100
    // and MinValue unset, -1 fails.
    if (FMaxValue == 0 && FMinValue == 0) return true;
    const double value = Value();
    return FMinValue <= value && value <= FMaxValue;
}

// The window's menu short-cuts win over the field's own editing keys (Ctrl+Z included).
bool TNumEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // QLineEdit would accept the override for its editing keys, and an accepted override
        // arrives as a key press instead of firing the short-cut.
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    selectOnPress_ = event->reason() == Qt::MouseFocusReason;
    setText(numedit::valueToText(Value(), FDecimals, QLocale()));
    QLineEdit::focusInEvent(event);
    emit entered();
    // Comes after entered(), so text that a listener sets there is selected too.
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a pop-up does not count as leaving the field: no range check
    // and no exited().
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (passesRangeCheck()) {
        update();
        emit exited();
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange))) {
        emit outOfRange(this);
    } else {
        beep();
    }
    selectAll();
    // Taking the focus back runs focusInEvent again, so a failed exit emits entered() without an
    // exited() before it.
    setFocus(Qt::OtherFocusReason);
}

// A press that brings the focus selects the whole text (the focus arrives just before the press).
void TNumEdit::mousePressEvent(QMouseEvent* event) {
    const bool select = !hasFocus() || selectOnPress_;
    selectOnPress_ = false;
    QLineEdit::mousePressEvent(event);
    if (select && event->button() == Qt::LeftButton) selectAll();
}

// The middle button pastes the selection of the window system.
void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    keepWithinField([this, event] { QLineEdit::mouseReleaseEvent(event); });
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    keepWithinField([this, event] {
        // exec() returns after the chosen action has run, so a paste from the menu still falls
        // inside the guarded edit.
        const std::unique_ptr<QMenu> menu(createStandardContextMenu());
        menu->exec(event->globalPos());
    });
}

void TNumEdit::dropEvent(QDropEvent* event) {
    keepWithinField([this, event] { QLineEdit::dropEvent(event); });
}

QChar TNumEdit::typedCharacter(const QKeyEvent& event) const {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
        case Qt::Key_Backspace:
            return QChar(numedit::kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(u'\r');
        case Qt::Key_Escape:
            return QChar(0x1b);
        case Qt::Key_C:
            if (ctrl) return QChar(numedit::kCopy);
            break;
        case Qt::Key_V:
            if (ctrl) return QChar(numedit::kPaste);
            break;
        case Qt::Key_X:
            if (ctrl) return QChar(numedit::kCut);
            break;
        default:
            break;
    }
    // The null character hands the key to QLineEdit, so Ctrl+A, the arrows and Delete keep their
    // usual effect.
    if (ctrl || event.text().isEmpty() || !event.text().front().isPrint()) return QChar();
    return event.text().front();
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Emitted before the text is read, so a listener's change to the field is what the key then
    // acts on.
    emit keyDown(event);
    const QChar key = typedCharacter(*event);
    if (key.isNull()) {
        keepWithinField([this, event] { QLineEdit::keyPressEvent(event); });
        return;
    }
    event->accept();
    // selectionStart() is -1 without a selection, so the caret stands in for it.
    const numedit::EditState state{text(), cursorPosition(),
                                   hasSelectedText() ? selectionStart() : cursorPosition(),
                                   static_cast<int>(selectedText().size())};
    const numedit::KeyResult result = numedit::typeKey(
        state, key, FDecimals, QLocale(), [this](const QString& t) { return fitsWidth(t); });
    if (result.outcome == numedit::Outcome::Refused) {
        beep();
        return;
    }
    // setText clears the selection, which must be set again before a clipboard key reaches
    // QLineEdit, or Ctrl+C would have nothing to copy.
    setText(result.state.text);
    if (result.state.selectionLength > 0) {
        setSelection(result.state.selectionStart, result.state.selectionLength);
    } else {
        setCursorPosition(result.state.caret);
    }
    // The clipboard transfer itself is QLineEdit's work; a paste that overflows is undone.
    if (result.outcome == numedit::Outcome::Clipboard)
        keepWithinField([this, event] { QLineEdit::keyPressEvent(event); });
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Draws only the frame and background; QLineEdit's own painting would show the unformatted
    // text.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = textArea();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.setFont(font());
    painter.setClipRect(area);
    painter.drawText(area, static_cast<int>(FAlignment | Qt::AlignVCenter), paintedText());
}
