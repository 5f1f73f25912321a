// Oracle's text forms of numbers and dates: TO_CHAR's default for numbers, number and date
// format models, and TO_DATE. Used by the translator (to fold literals) and by the SQL functions.
// Part of platform/db.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace db {

// True when NUMBER can hold the value: a magnitude below 1E126, never an infinity or NaN.
bool inNumberRange(double value);
// The value itself when it is in NUMBER's range, else ORA-01426, so that no value out of range
// ever reaches formatting or storage.
double checkedNumber(double value);

// A number rounded to 15 significant digits: NUMBER arithmetic is decimal, so 0.1 + 0.2 is 0.3.
double roundDecimal(double value);

// TO_CHAR(n) without a format: significant digits only, no leading zero (".5", "-.5", "10").
std::string oraNumberText(double value);

// TO_CHAR(n, format) for the models of 9, 0, the group comma or G, the point or D, and FM.
// Throws db::Error ORA-01481 for an unknown model.
std::string formatNumberModel(double value, std::string_view model);

// TO_CHAR(date, format) for YYYY, YYY, YY, RRRR, RR, Q, MM, MON, MONTH, DDD, DD, DY, DAY, HH24,
// HH12, HH, MI, SS, AM, PM, the FM modifier, quoted text and punctuation. Names follow the case the
// element is written in ("Month" gives "May      ", "fmMonth" "May"). Throws db::Error ORA-01821
// for an unknown element.
std::string formatDateModel(const DateTime& date, std::string_view model);

// TO_DATE(text, format). Missing year and month default to those of `today`, the day to 1, the
// time to midnight; text shorter than its model leaves the rest at those defaults. Throws
// db::Error (ORA-01830 for text left over, ORA-01861 for a separator that does not match,
// ORA-01843, ORA-01847, ORA-01858, ...).
DateTime parseDateModel(std::string_view text, std::string_view model, const DateTime& today);

// Text as an Oracle NUMBER with the decimal point, or ORA-01722.
double parseOraNumber(std::string_view text);

// TO_NUMBER(text, model): the number the text writes in the model's form: 9 and 0 digit
// positions, D or '.' the decimal point, G or ',' a group separator, FM; in front S (a sign the
// text must have) and $ or L (the currency, `nlsCurrency` for L), which the text must have there;
// after the digits EEEE (an exponent: E, a sign if any, its digits) and at the end S, MI (a '-'
// or a blank) or PR (a negative value in angle brackets, else a blank). Without a sign element
// the text may have a sign in front. ORA-01722 when the text has more digits on either side of
// the point than the model, or anything else; ORA-01481 for a model of other elements or order.
double parseNumberModel(std::string_view text, std::string_view model,
                        std::string_view nlsCurrency);

// The day of the week a name of the session's date language gives, in full or abbreviated to its
// first three letters, any case: 0 for Sunday to 6 for Saturday. ORA-01846 for any other text.
int weekdayNamed(std::string_view name);

}  // namespace db
