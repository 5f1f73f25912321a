// The Oracle functions of the PostgreSQL backend, as SQL and PL/pgSQL functions of schema "ora".
// Simple ones are SQL functions the planner inlines; a model given as a literal (ora.date_model,
// ora.number_model) is translated once per statement, as the planner folds immutable calls of
// constants. Errors are raised as "ORA-nnnnn: text", which the connection reads back as that
// Oracle error. Part of platform/db/postgres (DESIGN section 3).
#include "platform/db/postgres/oracle_functions.h"

#include "platform/db/postgres/connection.h"

namespace db::postgres {
namespace {

constexpr const char* kScript = R"sql(
CREATE SCHEMA IF NOT EXISTS ora;

-- An Oracle error from SQL: the client reads "ORA-nnnnn: text" back as that error. Stable, not
-- immutable, so that the planner never folds a call on a branch that does not run.
CREATE FUNCTION ora.fail(p_code int, p_text text, p_type anyelement) RETURNS anyelement
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = 'ORA-' || lpad(p_code::text, 5, '0') || ': ' || p_text;
END $$;

-- NUMBER holds magnitudes below 1E126; one below 1E-130 is zero.
-- A result as a NUMBER holds it: 0 below NUMBER's range, ORA-01426 above, and 40 significant
-- digits (a quotient is computed to 44 decimals first, so a third of a day times 24 is 8).
CREATE FUNCTION ora.chk(p numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p IS NULL OR p = 0 THEN p
              WHEN abs(p) < 1e-130 THEN 0
              WHEN abs(p) >= 1e126 THEN ora.fail(1426, 'numeric overflow', NULL::numeric)
              WHEN scale(p) <= 38 THEN p
              ELSE trim_scale(round(p, 39 - floor(log(abs(p)))::int)) END
$$;

-- Text as a NUMBER (decimal point, optional exponent, blanks around), or ORA-01722.
CREATE FUNCTION ora.to_num(p text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p IS NULL THEN NULL
              WHEN p ~ '^\s*[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?\s*$'
                THEN ora.chk(btrim(p, E' \t\r\n')::numeric)
              ELSE ora.fail(1722, 'invalid number', NULL::numeric) END
$$;

-- TO_CHAR(n) without a model: the significant digits, no leading zero before the point.
CREATE FUNCTION ora.num_txt(p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN q >= 1 OR q <= -1 OR q = 0 THEN trim_scale(q)::text
              ELSE replace(trim_scale(q)::text, '0.', '.') END
  FROM (SELECT CASE WHEN p = 0 OR scale(p) <= 38 THEN p
                    ELSE round(p, 39 - floor(log(abs(p)))::int) END AS q) AS forty_digits
$$;

-- TO_NUMBER(text, model): the number the text writes in the model's form: 9 and 0 digit
-- positions, D or '.' the point, G or ',' a group separator, FM; in front S (a sign the text must
-- have) and $ or L (the currency, which the text must have there; NLS_CURRENCY is '$' as in
-- the client's sessions); after the digits EEEE (E, a sign if any, the exponent's digits); at the
-- end S, MI (a '-' or a blank) or PR (a negative value in angle brackets, else a blank). Without
-- a sign element the text may have a sign in front. ORA-01722 for more digits on either side of
-- the point than the model has, or anything else; ORA-01481 for other elements or order.
CREATE FUNCTION ora.to_number_model(p text, p_model text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  -- lead sign, currency, digits, exponent, trailing sign
  el text[] := regexp_match(regexp_replace(upper(p_model), '^FM', ''),
                            '^(S?)([$L]?)([90GD,.]*)(EEEE)?(S|MI|PR)?$');
  t text := ltrim(p, ' ');
  negative boolean := false;
  closing text;
  bracket boolean;
  mantissa text;
  exponent text := '';
  parts text[];
BEGIN
  IF p IS NULL OR p_model IS NULL THEN RETURN NULL; END IF;
  IF el IS NULL OR (el[1] = 'S' AND el[5] IS NOT NULL) OR el[3] !~ '^[90G,]*([D.][90]*)?$'
     OR el[3] !~ '[90]' OR (el[4] IS NOT NULL AND el[3] ~ '[G,]') THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
  END IF;
  IF el[5] IN ('MI', 'PR') THEN
    closing := right(t, 1);
    bracket := el[5] = 'PR' AND left(t, 1) = '<';
    IF (el[5] = 'MI' AND closing NOT IN (' ', '-'))
       OR (el[5] = 'PR' AND closing <> (CASE WHEN bracket THEN '>' ELSE ' ' END)) THEN
      RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
    END IF;
    negative := closing <> ' ';
    t := left(t, -1);
    IF bracket THEN t := substr(t, 2); END IF;
  ELSE
    t := rtrim(t, ' ');
    IF el[5] = 'S' THEN
      IF right(t, 1) NOT IN ('+', '-') THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
      END IF;
      negative := right(t, 1) = '-';
      t := left(t, -1);
    ELSIF left(t, 1) IN ('+', '-') THEN
      negative := left(t, 1) = '-';
      t := substr(t, 2);
    ELSIF el[1] = 'S' THEN
      RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
    END IF;
  END IF;
  IF el[2] <> '' THEN
    IF left(t, 1) <> '$' THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number'; END IF;
    t := substr(t, 2);
  END IF;
  mantissa := t;
  IF el[4] IS NOT NULL THEN
    parts := regexp_match(t, '^([^eE]*)[eE]([-+]?[0-9]+)$');
    IF parts IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number'; END IF;
    mantissa := parts[1];
    exponent := 'e' || parts[2];
  END IF;
  IF mantissa !~ '^([0-9][0-9,]*)?(\.[0-9]*)?$' OR mantissa !~ '[0-9]'
     OR (mantissa ~ ',' AND el[3] !~ '[G,]') OR (mantissa ~ '\.' AND el[3] !~ '[D.]')
     OR length(replace(split_part(mantissa, '.', 1), ',', ''))
        > length(regexp_replace(split_part(translate(el[3], 'D', '.'), '.', 1), '[^90]', '', 'g'))
     OR length(split_part(mantissa, '.', 2))
        > length(regexp_replace(split_part(translate(el[3], 'D', '.'), '.', 2), '[^90]', '', 'g'))
  THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
  END IF;
  RETURN ora.chk(((CASE WHEN negative THEN '-' ELSE '' END) || replace(mantissa, ',', '')
                  || exponent)::numeric);
END $$;

-- An Oracle number model for PostgreSQL's to_char, which reads 9, 0, G, D, the comma, the point
-- and FM as Oracle does; anything else is ORA-01481.
CREATE FUNCTION ora.number_model(p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF p IS NULL THEN RETURN NULL; END IF;
  IF upper(p) !~ '^(FM)?[90GD,.]+$' THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
  END IF;
  RETURN p;
END $$;

-- TO_CHAR(n, model): a value too wide for its model is all '#', the sign's place included.
CREATE FUNCTION ora.to_char_num(n numeric, p_model text) RETURNS text
LANGUAGE sql STABLE STRICT AS $$
  SELECT CASE WHEN strpos(to_char(n, ora.number_model(p_model)), '#') > 0
              THEN repeat('#', length(to_char(n, ora.number_model(p_model))))
              ELSE to_char(n, ora.number_model(p_model)) END
$$;

-- An Oracle date model for PostgreSQL's to_char: Oracle's FM switches fill mode on and off for
-- the elements after it, PostgreSQL's applies to one element, so it is written before each.
-- Unknown elements are ORA-01821.
CREATE FUNCTION ora.date_model(p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := '';
  i int := 1;
  n int := length(p);
  fill boolean := false;
  el text;
  written text;
  close int;
  elements text[] := ARRAY['MONTH','YYYY','RRRR','HH24','HH12','YYY','MON','DDD','DAY','YY',
                           'RR','MM','DD','DY','HH','MI','SS','A.M.','P.M.','AM','PM','FM','Q'];
BEGIN
  IF p IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    IF substr(p, i, 1) = '"' THEN
      close := strpos(substr(p, i + 1), '"');
      IF close = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
      r := r || substr(p, i, close + 1);
      i := i + close + 1;
      CONTINUE;
    END IF;
    IF substr(p, i, 1) !~ '[A-Za-z]' THEN
      r := r || CASE WHEN substr(p, i, 1) = '\' THEN '\\' ELSE substr(p, i, 1) END;
      i := i + 1;
      CONTINUE;
    END IF;
    el := NULL;
    FOREACH written IN ARRAY elements LOOP
      IF upper(substr(p, i, length(written))) = written THEN el := written; EXIT; END IF;
    END LOOP;
    IF el IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
    written := substr(p, i, length(el));
    i := i + length(el);
    IF el = 'FM' THEN fill := NOT fill; CONTINUE; END IF;
    IF el = 'RRRR' THEN written := 'YYYY'; END IF;
    IF el = 'RR' THEN written := 'YY'; END IF;
    IF el = 'HH' THEN written := 'HH12'; END IF;
    IF el IN ('AM', 'PM') THEN written := CASE WHEN written ~ '^[a-z]' THEN 'am' ELSE 'AM' END; END IF;
    IF el IN ('A.M.', 'P.M.') THEN
      written := CASE WHEN written ~ '^[a-z]' THEN 'a.m.' ELSE 'A.M.' END;
    END IF;
    r := r || CASE WHEN fill THEN 'FM' ELSE '' END || written;
  END LOOP;
  RETURN r;
END $$;

-- TO_DATE(text, model): missing year and month from today, the day 1, the time midnight; text
-- shorter than its model leaves the rest at those defaults. The errors are Oracle's.
CREATE FUNCTION ora.to_date(p text, p_model text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  y int := extract(year FROM localtimestamp)::int;
  mo int := extract(month FROM localtimestamp)::int;
  d int := 1; h int := 0; mi int := 0; s int := 0; yday int := 0;
  pm boolean := false; twelve boolean := false;
  seps boolean;
  t int := 1; tn int; i int := 1; n int;
  c text; el text; lit text; close int; digits text; found int; idx int;
  months text[] := ARRAY['JANUARY','FEBRUARY','MARCH','APRIL','MAY','JUNE','JULY','AUGUST',
                         'SEPTEMBER','OCTOBER','NOVEMBER','DECEMBER'];
  elements text[] := ARRAY['MONTH','YYYY','RRRR','HH24','HH12','YYY','MON','DDD','DAY','YY',
                           'RR','MM','DD','DY','HH','MI','SS','A.M.','P.M.','AM','PM','FM','Q'];
  widths int[] := ARRAY[0,4,4,2,2,3,0,3,0,2,2,2,2,0,2,2,2,0,0,0,0];
  ut text;
BEGIN
  IF p IS NULL OR p_model IS NULL THEN RETURN NULL; END IF;
  tn := length(p); n := length(p_model); ut := upper(p);
  seps := p ~ '[^[:alnum:] ]';
  WHILE i <= n LOOP
    WHILE t <= tn AND substr(p, t, 1) = ' ' LOOP t := t + 1; END LOOP;
    EXIT WHEN t > tn;
    c := substr(p_model, i, 1);
    IF c = '"' THEN
      close := strpos(substr(p_model, i + 1), '"');
      IF close = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
      lit := substr(p_model, i + 1, close - 1);
      IF substr(p, t, length(lit)) <> lit THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
      END IF;
      t := t + length(lit); i := i + close + 1;
      CONTINUE;
    END IF;
    IF c !~ '[A-Za-z]' THEN
      IF substr(p, t, 1) !~ '[[:alnum:]]' THEN t := t + 1;
      ELSIF c <> ' ' AND seps THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
      END IF;
      i := i + 1;
      CONTINUE;
    END IF;
    el := NULL;
    FOR k IN 1 .. array_length(elements, 1) LOOP
      IF upper(substr(p_model, i, length(elements[k]))) = elements[k] THEN
        el := elements[k]; idx := k; EXIT;
      END IF;
    END LOOP;
    IF el IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
    i := i + length(el);
    IF widths[idx] > 0 THEN
      WHILE t <= tn AND substr(p, t, 1) = ' ' LOOP t := t + 1; END LOOP;
      digits := substring(substr(p, t, widths[idx]) FROM '^[0-9]+');
      IF digits IS NULL THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
      END IF;
      t := t + length(digits);
      CASE el
        WHEN 'YYYY', 'RRRR' THEN y := digits::int;
        WHEN 'YYY' THEN y := y / 1000 * 1000 + digits::int;
        WHEN 'YY' THEN y := y / 100 * 100 + digits::int;
        WHEN 'RR' THEN y := CASE WHEN digits::int < 50 THEN 2000 ELSE 1900 END + digits::int;
        WHEN 'MM' THEN mo := digits::int;
        WHEN 'DDD' THEN yday := digits::int;
        WHEN 'DD' THEN d := digits::int;
        WHEN 'HH24' THEN h := digits::int;
        WHEN 'HH12', 'HH' THEN h := digits::int; twelve := true;
        WHEN 'MI' THEN mi := digits::int;
        WHEN 'SS' THEN s := digits::int;
      END CASE;
    ELSIF el IN ('MON', 'MONTH') THEN
      found := 0;
      FOR k IN 1 .. 12 LOOP
        IF substr(ut, t, length(months[k])) = months[k] THEN
          t := t + length(months[k]); found := k; EXIT;
        ELSIF substr(ut, t, 3) = substr(months[k], 1, 3) THEN
          t := t + 3; found := k; EXIT;
        END IF;
      END LOOP;
      IF found = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month'; END IF;
      mo := found;
    ELSIF el IN ('DY', 'DAY') THEN
      WHILE t <= tn AND substr(p, t, 1) ~ '[[:alpha:]]' LOOP t := t + 1; END LOOP;
    ELSIF el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      -- Either form in the text, whichever the model has.
      IF substr(ut, t, 4) IN ('A.M.', 'P.M.') THEN
        pm := substr(ut, t, 4) = 'P.M.';
        t := t + 4;
      ELSE
        pm := substr(ut, t, 2) = 'PM';
        IF NOT pm AND substr(ut, t, 2) <> 'AM' THEN
          RAISE EXCEPTION USING MESSAGE = 'ORA-01855: AM/A.M. or PM/P.M. required';
        END IF;
        t := t + 2;
      END IF;
    ELSIF el = 'Q' THEN
      RAISE EXCEPTION USING MESSAGE = 'ORA-01820: format code cannot appear in date input format';
    END IF;
  END LOOP;
  WHILE t <= tn AND substr(p, t, 1) = ' ' LOOP t := t + 1; END LOOP;
  IF t <= tn THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
  END IF;
  IF twelve THEN
    IF h < 1 OR h > 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01849: hour must be between 1 and 12'; END IF;
    h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
  END IF;
  IF y < 1 OR y > 9999 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month'; END IF;
  IF h > 23 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01850: hour must be between 0 and 23'; END IF;
  IF mi > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01851: minutes must be between 0 and 59'; END IF;
  IF s > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01852: seconds must be between 0 and 59'; END IF;
  IF yday <> 0 THEN
    IF yday < 1 OR yday > extract(doy FROM make_date(y, 12, 31)) THEN
      RAISE EXCEPTION USING MESSAGE = 'ORA-01848: day of year must be between 1 and 365 (366 for leap year)';
    END IF;
    RETURN make_timestamp(y, 1, 1, h, mi, s) + (yday - 1) * interval '1 day';
  END IF;
  IF d < 1 OR d > extract(day FROM make_date(y, mo, 1) + interval '1 month - 1 day') THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
  END IF;
  RETURN make_timestamp(y, mo, d, h, mi, s);
END $$;

-- The unit a TRUNC or ROUND model of a date names, as date_trunc's field.
CREATE FUNCTION ora.date_unit(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN upper(p) IN ('CC','SCC') THEN 'century'
              WHEN upper(p) IN ('SYYYY','YYYY','YEAR','SYEAR','YYY','YY','Y') THEN 'year'
              WHEN upper(p) = 'Q' THEN 'quarter'
              WHEN upper(p) IN ('MONTH','MON','MM','RM') THEN 'month'
              WHEN upper(p) = 'WW' THEN 'year week'
              WHEN upper(p) = 'IW' THEN 'week'
              WHEN upper(p) IN ('DAY','DY','D') THEN 'sunday week'
              WHEN upper(p) IN ('DDD','DD','J') THEN 'day'
              WHEN upper(p) IN ('HH','HH12','HH24') THEN 'hour'
              WHEN upper(p) = 'MI' THEN 'minute' END
$$;

-- The start of the unit holding p: a week starts on Sunday (the territory of this system's
-- sessions) for DAY, DY and D, on Monday for IW, on the weekday of 1 January for WW; a century's
-- first year ends in 01.
CREATE FUNCTION ora.unit_start(p timestamp, unit text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE unit
           WHEN 'sunday week' THEN date_trunc('day', p) - extract(dow FROM p)::int * interval '1 day'
           WHEN 'year week'
             THEN date_trunc('day', p) - ((extract(doy FROM p)::int - 1) % 7) * interval '1 day'
           ELSE date_trunc(unit, p) END
$$;

CREATE FUNCTION ora.trunc_date(p timestamp, p_model text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p IS NULL THEN NULL
              WHEN ora.date_unit(p_model) IS NULL
                THEN ora.fail(1898, 'too many precision specifiers', NULL::timestamp)
              ELSE ora.unit_start(p, ora.date_unit(p_model)) END
$$;

-- ROUND of a date: up from the middle of the unit (the year 51 of a century, the 16th of a month,
-- July of a year, the 16th day of a quarter's second month, three days and a half of a week,
-- noon, 30 minutes, 30 seconds).
CREATE FUNCTION ora.round_date(p timestamp, p_model text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  unit text := ora.date_unit(p_model);
  start timestamp;
  half timestamp;
  r timestamp;
BEGIN
  IF p IS NULL THEN RETURN NULL; END IF;
  IF unit IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01898: too many precision specifiers'; END IF;
  start := ora.unit_start(p, unit);
  half := CASE unit WHEN 'century' THEN start + interval '50 years'
                    WHEN 'year' THEN start + interval '6 months'
                    WHEN 'quarter' THEN start + interval '1 month 15 days'
                    WHEN 'month' THEN start + interval '15 days'
                    WHEN 'day' THEN start + interval '12 hours'
                    WHEN 'week' THEN start + interval '3 days 12 hours'
                    WHEN 'sunday week' THEN start + interval '3 days 12 hours'
                    WHEN 'year week' THEN start + interval '3 days 12 hours'
                    WHEN 'hour' THEN start + interval '30 minutes'
                    ELSE start + interval '30 seconds' END;
  r := CASE WHEN p < half THEN start
            WHEN unit = 'quarter' THEN start + interval '3 months'
            WHEN unit = 'century' THEN start + interval '100 years'
            WHEN unit IN ('week', 'sunday week', 'year week') THEN start + interval '7 days'
            ELSE start + ('1 ' || unit)::interval END;
  IF extract(year FROM r) > 9999 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  RETURN r;
END $$;

-- DATE + days, with fractions, kept to whole seconds.
CREATE FUNCTION ora.date_add(p timestamp, p_days numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  r timestamp(0);
BEGIN
  -- More days than lie between the first and the last year of a DATE: never a DATE.
  IF abs(p_days) > 5400000 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  r := (p + make_interval(secs => (p_days * 86400)::double precision))::timestamp(0);
  IF extract(year FROM r) NOT BETWEEN -4713 AND 9999 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  RETURN r;
END $$;

-- DATE - DATE in days, with fractions.
CREATE FUNCTION ora.date_diff(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(epoch FROM a - b)::numeric(1000, 44) / 86400
$$;

CREATE FUNCTION ora.last_day(p timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
  SELECT date_trunc('month', p) + interval '1 month - 1 day' + (p - date_trunc('day', p))
$$;

-- NEXT_DAY: the first later day of the weekday named (in full or by its first three letters, as
-- the session's date language writes them), at the same time of day.
CREATE FUNCTION ora.next_day(p timestamp, p_day text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  names text[] := ARRAY['SUNDAY','MONDAY','TUESDAY','WEDNESDAY','THURSDAY','FRIDAY','SATURDAY'];
  written text := upper(btrim(p_day, ' '));
  target int;
BEGIN
  IF p IS NULL OR p_day IS NULL THEN RETURN NULL; END IF;
  FOR k IN 1 .. 7 LOOP
    IF written = names[k] OR written = left(names[k], 3) THEN target := k - 1; END IF;
  END LOOP;
  IF target IS NULL THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01846: not a valid day of the week';
  END IF;
  RETURN p + ((target - extract(dow FROM p)::int + 6) % 7 + 1) * interval '1 day';
END $$;

-- ADD_MONTHS: the last day of a month gives the last day of the other; a day beyond the other
-- month's end gives its last day.
CREATE FUNCTION ora.add_months(p timestamp, p_months numeric) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  months numeric := trunc(p_months);
  total numeric;
  r timestamp;
BEGIN
  IF p IS NULL OR p_months IS NULL THEN RETURN NULL; END IF;
  total := extract(year FROM p) * 12 + extract(month FROM p) - 1 + months;
  IF total < 12 OR total >= 120000 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
  END IF;
  r := p + make_interval(months => months::int);
  IF p::date = ora.last_day(p)::date THEN r := ora.last_day(r); END IF;
  RETURN r;
END $$;

-- MONTHS_BETWEEN: whole months when the days of month agree or both are last days, else the
-- difference of days and times in months of 31 days.
CREATE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
         + CASE WHEN extract(day FROM a) = extract(day FROM b)
                  OR (a::date = ora.last_day(a)::date AND b::date = ora.last_day(b)::date) THEN 0
                ELSE (extract(epoch FROM a - date_trunc('month', a)) - extract(epoch FROM b - date_trunc('month', b)))
                     / (31 * 86400) END
$$;

-- INSTR(s, sub, position, occurrence) counted in characters; backwards from the end when the
-- position is negative; 0 when there is no such match.
CREATE FUNCTION ora.instr(s text, sub text, p_position numeric DEFAULT 1, p_occurrence numeric DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  n int := length(s);
  m int := length(sub);
  pos numeric := trunc(p_position);
  wanted numeric := trunc(p_occurrence);
  i int;
BEGIN
  IF s IS NULL OR sub IS NULL OR p_position IS NULL OR p_occurrence IS NULL THEN RETURN NULL; END IF;
  IF wanted < 1 THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || ora.num_txt(wanted) || ''' is out of range';
  END IF;
  IF pos = 0 OR abs(pos) > n OR wanted > n THEN RETURN 0; END IF;
  IF pos > 0 THEN
    i := pos::int;
    WHILE i + m - 1 <= n LOOP
      IF substr(s, i, m) = sub THEN
        wanted := wanted - 1;
        IF wanted = 0 THEN RETURN i; END IF;
      END IF;
      i := i + 1;
    END LOOP;
  ELSE
    i := n + pos::int + 1;
    WHILE i >= 1 LOOP
      IF i + m - 1 <= n AND substr(s, i, m) = sub THEN
        wanted := wanted - 1;
        IF wanted = 0 THEN RETURN i; END IF;
      END IF;
      i := i - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;

-- SUBSTR: from 1, a negative start from the end, 0 as 1; the empty result is NULL.
CREATE FUNCTION ora.substr(s text, p_start numeric, p_length numeric DEFAULT NULL)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(CASE WHEN p_length IS NOT NULL AND p_length < 1 THEN NULL
              WHEN trunc(p_start) < 0 THEN
                CASE WHEN -trunc(p_start) > length(s) THEN NULL
                     ELSE substr(s, (length(s) + trunc(p_start) + 1)::int,
                                 coalesce(trunc(p_length), length(s))::int) END
              ELSE substr(s, greatest(trunc(p_start), 1)::int, coalesce(trunc(p_length), length(s))::int)
              END, '')
$$;

-- REPLACE: a NULL search leaves the text, a NULL replacement removes the matches.
CREATE FUNCTION ora.replace(s text, a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN a IS NULL THEN s ELSE nullif(replace(s, a, coalesce(b, '')), '') END
$$;

CREATE FUNCTION ora.power(a numeric, b numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a < 0 AND b <> trunc(b)
                THEN ora.fail(1428, 'argument ''' || ora.num_txt(a) || ''' is out of range', NULL::numeric)
              WHEN a <> 0 AND abs(b * log(10, abs(a))) >= 126
                THEN ora.fail(1426, 'numeric overflow', NULL::numeric)
              ELSE power(a, b) END
$$;

CREATE FUNCTION ora.sqrt(a numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a < 0
                THEN ora.fail(1428, 'argument ''' || ora.num_txt(a) || ''' is out of range', NULL::numeric)
              ELSE sqrt(a) END
$$;

CREATE FUNCTION ora.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END
$$;

CREATE FUNCTION ora.initcap(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT initcap(s COLLATE "C.utf8") COLLATE "C"
$$;

GRANT USAGE ON SCHEMA ora TO PUBLIC;
)sql";

}  // namespace

// Meant for a database without schema "ora": the script uses plain CREATE SCHEMA and CREATE
// FUNCTION, so a second run fails at its first statement. The connection's user needs the right to
// create a schema there.
void installOracleFunctions(Connection& connection) {
    // The closing GRANT opens the schema to all users; PostgreSQL by default already lets everyone
    // execute new functions, so no grant for each function is needed.
    connection.execScript(kScript);
}

}  // namespace db::postgres
