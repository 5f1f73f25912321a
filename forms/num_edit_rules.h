// The rules of the numeric edit control TNumEdit (DESIGN section 5, controls): how its text reads
// as a number, how a number becomes its editing text, and what a typed character does to the
// text and the caret. Kept free of widgets so that each rule is a row in a table of cases.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <functional>

namespace numedit {

// Characters that the window system sends for the clipboard keys and Backspace.
inline constexpr char16_t kCopy = 3;
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kPaste = 22;
inline constexpr char16_t kCut = 24;

// A field takes at most this many digits after its leading zeros: a value's text is written with
// no more significant digits than this, so a longer number could never be shown again as typed.
inline constexpr int kMaxSignificantDigits = 20;

// Whether a text fits the width of the field; the widget measures it with its own font.
using FitsWidth = std::function<bool(const QString& text)>;

struct EditState {
    QString text;
    int caret = 0;  // characters before the caret
    int selectionStart = 0;
    int selectionLength = 0;
};

enum class Outcome {
    Inserted,   // the key went through and the edit took it (state shows the result)
    Dropped,    // a rule used the key up without inserting it (state shows the result)
    Refused,    // the key is refused: beep, no change
    Clipboard,  // copy, cut or paste: the edit carries it out on the state given
};

struct KeyResult {
    Outcome outcome = Outcome::Refused;
    EditState state;
};

// The number a text stands for: its digits and first decimal separator, everything else
// skipped, negative when the text starts with "-". The control's own name reads 0.
double textToValue(const QString& text, const QString& controlName, const QLocale& locale);

// The editing text of a value: fixed notation, `decimals` places, no thousands separators.
QString valueToText(double value, int decimals, const QLocale& locale);

// Whether `after`, in place of `before`, is more than the field can show: it is longer or has
// one more digit, and it passes the field's width or kMaxSignificantDigits.
bool overflows(const QString& before, const QString& after, const FitsWidth& fits);

// What typing `key` does to `state` with `decimals` places under `locale`. A full field refuses a
// key that would make its text longer or add a digit, rather than scroll.
KeyResult typeKey(const EditState& state, QChar key, int decimals, const QLocale& locale,
                  const FitsWidth& fits);

}  // namespace numedit
