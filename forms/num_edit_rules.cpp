// The rules of the numeric edit control TNumEdit (DESIGN section 5, controls).
#include "forms/num_edit_rules.h"

#include <algorithm>

namespace numedit {

namespace {

QChar separatorOf(const QLocale& locale) {
    return locale.decimalPoint().front();
}

// An empty text counts as wholly selected too (0 equals 0), so "-" typed into an empty field is
// inserted like an ordinary character.
bool selectsAll(const EditState& s) {
    return s.selectionLength == s.text.size();
}

bool isAllowed(QChar key, QChar separator) {
    const char16_t c = key.unicode();
    return c == kCopy || c == kBackspace || c == kPaste || c == kCut || c == u',' || c == u'-' ||
           c == u'.' || key == separator || (c >= u'0' && c <= u'9');
}

bool isClipboard(QChar key) {
    return key.unicode() == kCopy || key.unicode() == kPaste || key.unicode() == kCut;
}

// Step 2: "-" flips the sign in place, unless it replaces the whole text.
bool applySign(EditState& s, const QLocale& locale) {
    // True lets typeKey() go on and insert the "-" over the selection; false means the key is used
    // up here.
    if (selectsAll(s)) return true;
    // The sign is read once, before the text changes, so the second test below cannot undo the
    // first. A text worth 0 meets neither test and keeps its characters.
    const double value = textToValue(s.text, QString(), locale);
    const int before = static_cast<int>(s.text.size());
    if (value > 0) s.text.prepend(u'-');
    if (value < 0) s.text.remove(0, 1);
    // The caret moves with its neighbours: "125" with the caret at 2 becomes "-125" with the caret
    // at 2 + 4 - 3 = 3. Taking the sign away with the caret at 0 would give -1, hence the lower
    // bound.
    s.caret = std::max(0, s.caret + static_cast<int>(s.text.size()) - before);
    s.selectionStart = s.caret;
    s.selectionLength = 0;
    return false;
}

// Step 3: a second separator jumps behind the first; a new one keeps at most `decimals` after it.
bool applySeparator(EditState& s, QChar separator, int decimals) {
    const qsizetype existing = s.text.indexOf(separator);
    if (existing >= 0 && !selectsAll(s)) {
        s.caret = static_cast<int>(existing) + 1;
        s.selectionStart = s.caret;
        s.selectionLength = 0;
        return false;
    }
    // With 2 decimals and the caret at 2, "12345" is cut to "1234", and the separator inserted
    // afterwards makes it "12,34".
    if (!selectsAll(s) && s.caret + decimals < s.text.size()) s.text.truncate(s.caret + decimals);
    return true;
}

// Step 4: a full decimal part pushes its last digit out, or refuses a key typed at its end.
// Backspace only ever deletes: pushing a digit out first would delete two characters.
Outcome applyDecimalPlaces(EditState& s, QChar key, QChar separator, int decimals) {
    if (key.unicode() == kBackspace) return Outcome::Inserted;
    const qsizetype at = s.text.indexOf(separator);
    // Full means that the caret stands behind the separator and all the decimal places are taken.
    // Digits typed before the separator are not limited here.
    const bool full = at >= 0 && s.caret > at && s.text.size() - at - 1 >= decimals;
    if (!full || s.selectionLength != 0) return Outcome::Inserted;
    // With 2 decimals, typing 5 in "1,23" right after the comma first shortens the text to "1,2",
    // and insert() then makes it "1,52".
    if (s.caret < s.text.size()) {
        s.text.chop(1);
        s.caret = std::min(s.caret, static_cast<int>(s.text.size()));
        return Outcome::Inserted;
    }
    return Outcome::Refused;
}

int significantDigits(const QString& text) {
    int count = 0;
    for (QChar c : text) {
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        // Zeros count only once another digit has come before them: "0,050" has 2 significant
        // digits.
        if (digit && (count > 0 || c != u'0')) ++count;
    }
    return count;
}

void insert(EditState& s, QChar key) {
    // The earlier steps may have shortened the text, so the selection is first brought back inside
    // it.
    s.selectionStart = std::min(s.selectionStart, static_cast<int>(s.text.size()));
    s.selectionLength =
        std::min(s.selectionLength, static_cast<int>(s.text.size()) - s.selectionStart);
    // A selection is removed whole, and Backspace then deletes nothing more. Without one,
    // Backspace takes the character before the caret, or nothing at the start of the text.
    if (s.selectionLength > 0) {
        s.text.remove(s.selectionStart, s.selectionLength);
        s.caret = s.selectionStart;
    } else if (key.unicode() == kBackspace && s.caret > 0) {
        s.text.remove(--s.caret, 1);
    }
    if (key.unicode() != kBackspace) s.text.insert(s.caret++, key);
    s.selectionStart = s.caret;
    s.selectionLength = 0;
}

}  // namespace

double textToValue(const QString& text, const QString& controlName, const QLocale& locale) {
    if (!controlName.isEmpty() && text == controlName) return 0;
    const QChar separator = separatorOf(locale);
    // The leading "0" lets a text such as ",5" read as 0.5 and an empty one as 0. With a comma as
    // separator, "-1.234,5" collects "01234.5" and gives -1234.5.
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9') digits += c;
        if (c == separator && !separatorSeen) {
            digits += u'.';
            separatorSeen = true;
        }
    }
    const double number = digits.toDouble();
    // A lone "-" leaves just "0" and so reads as plain 0, not as negative zero.
    const bool negative = digits != QStringLiteral("0") && text.startsWith(u'-');
    return negative ? -number : number;
}

bool overflows(const QString& before, const QString& after, const FitsWidth& fits) {
    // Only growth is checked, so a text that is already too long can still be shortened. Replacing
    // "0" by "5" keeps the length but goes from 0 to 1 significant digits, which counts as growth.
    const bool grew =
        after.size() > before.size() || significantDigits(after) > significantDigits(before);
    return grew && (significantDigits(after) > kMaxSignificantDigits || !fits(after));
}

QString valueToText(double value, int decimals, const QLocale& locale) {
    QLocale plain = locale;
    // With a comma as separator and 2 decimals, 1234.5 becomes "1234,50".
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

KeyResult typeKey(const EditState& state, QChar key, int decimals, const QLocale& locale,
                  const FitsWidth& fits) {
    // The rules work on this copy; a refusal after they have started returns the untouched `state`
    // instead.
    KeyResult r{Outcome::Refused, state};
    EditState& s = r.state;
    const QChar separator = separatorOf(locale);
    // Either key types the locale's separator, whichever of the two the keyboard has.
    if (key == u',' || key == u'.') key = separator;
    if (!isAllowed(key, separator)) return r;
    const bool negative = textToValue(s.text, QString(), locale) < 0;
    // With the caret before the "-" of a negative number, a typed digit would land in front of the
    // sign, as in "5-12".
    if (key != u'-' && negative && s.caret == 0 && s.selectionLength == 0) return r;
    if (key == separator && decimals == 0) return r;

    Outcome outcome = Outcome::Inserted;
    // A rule that returns false ends the chain as Dropped. One that returns true lets the key fall
    // through to the decimal places check and to insert().
    if (key == u'-' && !applySign(s, locale)) {
        outcome = Outcome::Dropped;
    } else if (key == separator && !applySeparator(s, separator, decimals)) {
        outcome = Outcome::Dropped;
    } else if (isClipboard(key)) {
        // The clipboard keys leave the decimal places alone: a copy must never change the number.
        return {Outcome::Clipboard, s};
    } else if (applyDecimalPlaces(s, key, separator, decimals) == Outcome::Refused) {
        return {Outcome::Refused, state};
    } else {
        insert(s, key);
    }
    // This covers dropped keys as well: a "-" that makes the text too wide is refused and the sign
    // is not changed.
    if (overflows(state.text, s.text, fits)) return {Outcome::Refused, state};
    return {outcome, s};
}

}  // namespace numedit
