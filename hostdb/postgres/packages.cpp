// The server packages on PostgreSQL (PL/pgSQL), with the behaviour of the SQLite backend's
// packages (hostdb/pkg_*.cpp):
// - PKG_MORVA's current company and its user's language are settings of the server session
//   (morva.empresa, morva.idioma), so they are private to the session and live as long as it;
// - mensagem_erro reads morva.mensagem_erro with the same rules as hostdb/error_messages.cpp
//   (first ORA error of the text, code range, GLOB pattern, lowest priority, "{texto}", the text in
//   the session's language or else the Portuguese one);
// - the accounting check's queue is a table of every session's rows marked with the session's
//   server process, reached only through the package (granted to no one), as the session tables
//   are. Unlike Oracle package state, rows queued in a transaction that rolls back are gone;
// - the traceability code follows hostdb/rastreabilidade.h; each company's layout is prepared once
//   (morva_pcp.layout_empresa, kept by a trigger) instead of being parsed for every code, and
//   the trigger writes the layouts out as one SQL function the server inlines into statements.
// Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/packages.h"

#include "hostdb/postgres/schema_model.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/emitter.h"

namespace hostdb::postgres {
namespace {

// Definer's rights with a fixed search path: functions that read tables the caller cannot.
#define DEFINER "SECURITY DEFINER SET search_path = pg_catalog, pg_temp"

// The values are kept with set_config(..., false), so they outlast the transaction that sets them,
// although a rollback of that transaction undoes the change. A setting holds text only, so a null
// company is stored as '' and get_empresa turns '' back into null; the true passed to
// current_setting gives null instead of an error when nothing was set yet. Both setters round
// first: company 12.6 is kept as '13', and language 2.4 as '2', Spanish. A null language fails the
// IN test and falls to '1'. With DateStyle 'ISO, YMD' an ambiguous date is read year first.
constexpr const char* kPkgMorva = R"sql(
CREATE FUNCTION morva.pkg_morva__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('morva.empresa', coalesce(round(p_empresa)::text, ''), false);
END $$;

-- The language of the session's user for morva.pkg_erro__mensagem_erro: 2 Spanish, 3 English,
-- 1 Portuguese for any other number.
CREATE FUNCTION morva.pkg_morva__set_idioma(p_idioma numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('morva.idioma',
    CASE WHEN round(p_idioma) IN (2, 3) THEN round(p_idioma)::text ELSE '1' END, false);
END $$;

CREATE FUNCTION morva.pkg_morva__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('morva.empresa', true), '')::numeric
$$;

-- The national-language settings of the server session this system relies on; the client
-- session restores its own (date and number formats) when it makes the call.
CREATE FUNCTION morva.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, YMD', false);
  PERFORM set_config('IntervalStyle', 'postgres', false);
  PERFORM set_config('extra_float_digits', '1', false);
END $$;
)sql";

// glob_regex copies a [set] whole: in 'ORA-0[12]*' the bracket is at i = 6, so j = 7, fim = 3,
// four characters are copied, and i moves to the closing bracket at 9, giving '^ORA-0[12].*$'. A
// ']' right after '[' or '[^' belongs to the set, and a '[' that is never closed stands for
// itself. In mensagem_erro a text with no ORA error leaves codigo null, so BETWEEN rejects the
// rows that have a range. The id breaks ties of priority, so the choice is stable. An unset
// language or a missing translation gives null in the CASE, and coalesce takes the Portuguese
// text.
constexpr const char* kPkgErro = R"sql(
-- A GLOB pattern (SQLite's: * ? [set] [^set], case-sensitive, whole text) as an anchored
-- regular expression.
CREATE FUNCTION morva.glob_regex(p_padrao text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  r text := '^';
  i int := 1;
  n int := length(p_padrao);
  c text;
  j int;
  fim int;
BEGIN
  WHILE i <= n LOOP
    c := substr(p_padrao, i, 1);
    IF c = '*' THEN
      r := r || '.*';
    ELSIF c = '?' THEN
      r := r || '.';
    ELSIF c = '[' THEN
      j := i + 1;
      IF substr(p_padrao, j, 1) = '^' THEN j := j + 1; END IF;
      IF substr(p_padrao, j, 1) = ']' THEN j := j + 1; END IF;
      fim := strpos(substr(p_padrao, j), ']');
      IF fim = 0 THEN
        r := r || '\[';
      ELSE
        r := r || replace(substr(p_padrao, i, j - i + fim), '\', '\\');
        i := j + fim - 1;
      END IF;
    ELSIF strpos('\.^$+(){}|]', c) > 0 THEN
      r := r || '\' || c;
    ELSE
      r := r || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || '$';
END $$;

CREATE FUNCTION morva.pkg_erro__mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE )sql" DEFINER R"sql( AS $$
DECLARE
  ora text[];
  codigo int;
  mensagem text;
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN RETURN NULL; END IF;
  ora := regexp_match(p_texto, 'ORA-([0-9]{5})(: )?([^\r\n]*)');
  IF ora IS NOT NULL THEN codigo := ora[1]::int; END IF;
  SELECT coalesce(CASE current_setting('morva.idioma', true)
                    WHEN '2' THEN m.mensagem_es WHEN '3' THEN m.mensagem_en END, m.mensagem)
    INTO mensagem FROM morva.mensagem_erro m
   WHERE (m.codigo_erro_ini IS NULL OR codigo BETWEEN m.codigo_erro_ini AND m.codigo_erro_fim)
     AND (m.padrao IS NULL OR p_texto ~ morva.glob_regex(m.padrao))
   ORDER BY m.prioridade, m.id_mensagem_erro LIMIT 1;
  IF mensagem IS NULL THEN RETURN NULL; END IF;
  RETURN replace(mensagem, '{texto}', coalesce(ora[3], p_texto));
END $$;
)sql";

// Each row takes its owner from the default pg_backend_pid(), and the other three routines filter
// on that same id, so a session sees its own queue only. Empty texts become null, as Oracle treats
// them. verifica only counts: with two rows queued it raises ORA-20500 naming 2, and the error
// leaves the queue to the fate of the transaction. grava copies in order of arrival and deletes
// nothing, so calling it twice without zera writes the same rows twice. The table and index are
// kept if they exist, whereas the functions use plain CREATE and must not exist yet.
constexpr const char* kPkgInconsistencia = R"sql(
CREATE TABLE IF NOT EXISTS morva_fis.fila_inconsistencia (
  ordem bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao integer NOT NULL DEFAULT pg_backend_pid(),
  codigo_empresa bigint,
  data timestamp(0),
  chave bigint,
  especie text COLLATE "C",
  documento text COLLATE "C",
  descricao_erro text COLLATE "C"
);
CREATE INDEX IF NOT EXISTS fila_inconsistencia_sessao_idx ON morva_fis.fila_inconsistencia (sessao);

CREATE FUNCTION morva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(
  p_empresa numeric, p_data timestamp, p_chave numeric, p_especie text, p_documento text,
  p_descricao text) RETURNS void
LANGUAGE sql )sql" DEFINER R"sql( AS $$
  INSERT INTO morva_fis.fila_inconsistencia
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (round(p_empresa), p_data, round(p_chave), nullif(p_especie, ''),
          nullif(p_documento, ''), nullif(p_descricao, ''))
$$;

CREATE FUNCTION morva_fis.pkg_inconsistencia_contabil__verifica_contabilizacao() RETURNS void
LANGUAGE plpgsql )sql" DEFINER R"sql( AS $$
DECLARE
  n bigint;
BEGIN
  SELECT count(*) INTO n FROM morva_fis.fila_inconsistencia WHERE sessao = pg_backend_pid();
  IF n > 0 THEN
    RAISE EXCEPTION USING MESSAGE = format(
      'ORA-20500: CTB_ONLINE: a contabilização on-line encontrou %s inconsistência(s)', n);
  END IF;
END $$;

CREATE FUNCTION morva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql )sql" DEFINER R"sql( AS $$
  INSERT INTO morva_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM morva_fis.fila_inconsistencia WHERE sessao = pg_backend_pid() ORDER BY ordem
$$;

CREATE FUNCTION morva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql )sql" DEFINER R"sql( AS $$
  DELETE FROM morva_fis.fila_inconsistencia WHERE sessao = pg_backend_pid()
$$;
)sql";

// The default layout EEE.SSSSS.AAMMDD becomes the model '%1$s.%2$s.%5$s%4$s%3$s' with widths 3, 5,
// 2, 2, 2, so the stored code 0010012320240307 prints as 001.00123.240307. A letter the layout
// lacks has a null width, which greatest ignores in digitos, and the model never refers to its
// argument. With no companies casos is null, and coalesce builds a CASE that holds just the
// default. escreve_formata_para_empresa runs in the middle of the script because the SQL functions
// after it call formata_para_empresa, which must exist when the server checks their bodies.
// TRUNCATE fires no row triggers, so the statement trigger empties layout_empresa itself.
constexpr const char* kPkgParametros = R"sql(
-- A number zero-padded to a width, never cut.
CREATE FUNCTION morva_pcp.digitos(p_numero bigint, p_largura int) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT lpad(abs(p_numero)::text, greatest(p_largura, length(abs(p_numero)::text)), '0')
$$;

-- The runs of a layout in order: a quoted text (the closing quote may be missing), a run of one
-- of the letters E S D M A, or other characters, which stand for themselves.
CREATE FUNCTION morva_pcp.trechos_layout(p_layout text) RETURNS TABLE (trecho text, ordem bigint)
LANGUAGE sql IMMUTABLE AS $$
  SELECT m[1], n FROM regexp_matches(p_layout, '("[^"]*"?|E+|S+|D+|M+|A+|[^"ESDMA]+)', 'g')
                      WITH ORDINALITY AS r(m, n)
$$;

-- The printed text of one run: E the company, S the SIF code, D the day, M the month, each
-- zero-padded to the run's length; AA the year's last two digits, other runs of A the year.
CREATE FUNCTION morva_pcp.texto_trecho(p_trecho text, p_empresa bigint, p_sif bigint, p_ano int,
                                       p_mes int, p_dia int) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE left(p_trecho, 1)
    WHEN '"' THEN regexp_replace(p_trecho, '^"|"$', '', 'g')
    WHEN 'E' THEN morva_pcp.digitos(p_empresa, length(p_trecho))
    WHEN 'S' THEN morva_pcp.digitos(p_sif, length(p_trecho))
    WHEN 'D' THEN morva_pcp.digitos(p_dia, length(p_trecho))
    WHEN 'M' THEN morva_pcp.digitos(p_mes, length(p_trecho))
    WHEN 'A' THEN CASE WHEN length(p_trecho) = 2 THEN morva_pcp.digitos(p_ano % 100, 2)
                       ELSE morva_pcp.digitos(p_ano, length(p_trecho)) END
    ELSE p_trecho END
$$;

-- A layout read once for the many codes printed in it: a model for format() whose arguments are
-- the company (1), the SIF code (2), the day (3), the month (4) and the year (5), with the width
-- each is padded to. A layout holding runs of one letter in two widths gets no model; its codes
-- are printed run by run.
CREATE TYPE morva_pcp.layout_preparado AS (
  layout text, modelo text, largura_e int, largura_s int, largura_d int, largura_m int,
  largura_a int);

CREATE FUNCTION morva_pcp.prepara_layout(p_layout text) RETURNS morva_pcp.layout_preparado
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r morva_pcp.layout_preparado;
  larguras int[] := ARRAY[NULL, NULL, NULL, NULL, NULL]::int[];
  t text;
  k int;
BEGIN
  r.layout := p_layout;
  r.modelo := '';
  FOR t IN SELECT trecho FROM morva_pcp.trechos_layout(p_layout) ORDER BY ordem LOOP
    k := strpos('ESDMA', left(t, 1));
    IF k = 0 THEN
      r.modelo := r.modelo || replace(morva_pcp.texto_trecho(t, 0, 0, 0, 0, 0), '%', '%%');
      CONTINUE;
    END IF;
    IF larguras[k] <> length(t) THEN
      r.modelo := NULL;
      EXIT;
    END IF;
    larguras[k] := length(t);
    r.modelo := r.modelo || '%' || k || '$s';
  END LOOP;
  r.largura_e := larguras[1];
  r.largura_s := larguras[2];
  r.largura_d := larguras[3];
  r.largura_m := larguras[4];
  r.largura_a := larguras[5];
  RETURN r;
END $$;

-- Each company's layout prepared, kept by a trigger on morva_pcp.parametros; prepared again from
-- the layouts whenever the functions are made, so it always holds what they prepare.
CREATE TABLE IF NOT EXISTS morva_pcp.layout_empresa (
  codigo_empresa bigint PRIMARY KEY,
  layout text NOT NULL, modelo text, largura_e int, largura_s int, largura_d int, largura_m int,
  largura_a int
);

-- The code in a layout that has no model: run by run.
CREATE FUNCTION morva_pcp.formata_por_trechos(p_layout text, p_empresa bigint, p_sif bigint,
  p_ano int, p_mes int, p_dia int) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(morva_pcp.texto_trecho(trecho, p_empresa, p_sif, p_ano, p_mes, p_dia), ''
                    ORDER BY ordem)
    FROM morva_pcp.trechos_layout(p_layout)
$$;

-- The expression, over the parameters of morva_pcp.formata_para_empresa, of the code in a
-- prepared layout. The layout's texts enter it as quoted literals only.
CREATE FUNCTION morva_pcp.expressao_layout(l morva_pcp.layout_preparado) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN l.modelo IS NULL
    THEN format('morva_pcp.formata_por_trechos(%L, p_empresa, p_sif, p_ano, p_mes, p_dia)',
                l.layout)
    ELSE format('format(%L, morva_pcp.digitos(p_empresa, %s), morva_pcp.digitos(p_sif, %s), '
                'morva_pcp.digitos(p_dia, %s), morva_pcp.digitos(p_mes, %s), %s)',
                l.modelo, coalesce(l.largura_e::text, 'NULL'),
                coalesce(l.largura_s::text, 'NULL'), coalesce(l.largura_d::text, 'NULL'),
                coalesce(l.largura_m::text, 'NULL'),
                CASE WHEN l.largura_a = 2 THEN 'morva_pcp.digitos(p_ano % 100, 2)'
                     ELSE format('morva_pcp.digitos(p_ano, %s)',
                                 coalesce(l.largura_a::text, 'NULL')) END)
  END
$$;

-- The code in the layout of the company `p_empresa_layout` (the default layout for a company
-- without one), written out again from morva_pcp.layout_empresa whenever a layout changes: one
-- SQL expression of a CASE over the companies, which the server writes into each statement that
-- prints codes, so a report printing a million codes neither calls a routine nor reads a table
-- for each. The lock keeps two sessions changing layouts from writing it at once.
CREATE FUNCTION morva_pcp.escreve_formata_para_empresa() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  casos text;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('morva_pcp.formata_para_empresa'));
  SELECT string_agg(format('WHEN %s THEN %s', codigo_empresa,
           morva_pcp.expressao_layout(ROW(layout, modelo, largura_e, largura_s, largura_d,
                                          largura_m, largura_a)::morva_pcp.layout_preparado)),
           ' ' ORDER BY codigo_empresa) INTO casos
    FROM morva_pcp.layout_empresa;
  EXECUTE format(
    'CREATE OR REPLACE FUNCTION morva_pcp.formata_para_empresa(p_empresa_layout bigint, '
    'p_empresa bigint, p_sif bigint, p_ano int, p_mes int, p_dia int) RETURNS text '
    'LANGUAGE sql STABLE AS %L',
    'SELECT CASE ' || coalesce('p_empresa_layout ' || casos || ' ELSE ', 'WHEN true THEN ')
      || morva_pcp.expressao_layout(morva_pcp.prepara_layout('EEE.SSSSS.AAMMDD')) || ' END');
END $$;

DELETE FROM morva_pcp.layout_empresa;
INSERT INTO morva_pcp.layout_empresa
  SELECT codigo_empresa, (morva_pcp.prepara_layout(formato_rastreabilidade)).*
    FROM morva_pcp.parametros;
SELECT morva_pcp.escreve_formata_para_empresa();

CREATE FUNCTION morva_pcp.parametros_prepara_layout() RETURNS trigger
LANGUAGE plpgsql )sql" DEFINER R"sql( AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    DELETE FROM morva_pcp.layout_empresa WHERE codigo_empresa = OLD.codigo_empresa;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    INSERT INTO morva_pcp.layout_empresa
      SELECT NEW.codigo_empresa, (morva_pcp.prepara_layout(NEW.formato_rastreabilidade)).*;
  END IF;
  RETURN NULL;
END $$;

-- Once per statement on morva_pcp.parametros, after its rows' layouts are kept: the function
-- is written out once however many companies the statement changes.
CREATE FUNCTION morva_pcp.parametros_escreve_formata() RETURNS trigger
LANGUAGE plpgsql )sql" DEFINER R"sql( AS $$
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    DELETE FROM morva_pcp.layout_empresa;
  END IF;
  PERFORM morva_pcp.escreve_formata_para_empresa();
  RETURN NULL;
END $$;

CREATE TRIGGER prepara_layout AFTER INSERT OR UPDATE OR DELETE ON morva_pcp.parametros
  FOR EACH ROW EXECUTE FUNCTION morva_pcp.parametros_prepara_layout();
CREATE TRIGGER escreve_formata AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE
  ON morva_pcp.parametros FOR EACH STATEMENT
  EXECUTE FUNCTION morva_pcp.parametros_escreve_formata();

CREATE FUNCTION morva_pcp.pkg_parametros__formata_cod_rastreabilidade(
  p_empresa numeric, p_sif numeric, p_abate timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_empresa IS NULL OR p_sif IS NULL OR p_abate IS NULL THEN NULL
    ELSE morva_pcp.formata_para_empresa(round(p_empresa)::bigint, round(p_empresa)::bigint,
           round(p_sif)::bigint, extract(year FROM p_abate)::int,
           extract(month FROM p_abate)::int, extract(day FROM p_abate)::int) END
$$;

-- The days of a month of the proleptic Gregorian calendar.
CREATE FUNCTION morva_pcp.dias_do_mes(p_ano int, p_mes int) RETURNS int
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_mes = 2
              THEN 28 + (p_ano % 4 = 0 AND (p_ano % 100 <> 0 OR p_ano % 400 = 0))::int
              ELSE 31 - (p_mes - 1) % 7 % 2 END
$$;

-- A stored code (EEESSSSSAAAAMMDD) in the company's layout; any other text as it stands.
CREATE FUNCTION morva_pcp.pkg_parametros__reformata_cod_rastreabilidade(
  p_empresa numeric, p_codigo text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE
    WHEN p_codigo IS NULL OR p_codigo = '' THEN NULL
    WHEN p_codigo !~ '^[0-9]{16}$' THEN p_codigo
    WHEN substr(p_codigo, 9, 4)::int < 1 OR substr(p_codigo, 13, 2)::int NOT BETWEEN 1 AND 12
      OR substr(p_codigo, 15, 2)::int NOT BETWEEN 1 AND
         morva_pcp.dias_do_mes(substr(p_codigo, 9, 4)::int, substr(p_codigo, 13, 2)::int)
      THEN p_codigo
    ELSE morva_pcp.formata_para_empresa(round(p_empresa)::bigint,
           substr(p_codigo, 1, 3)::bigint, substr(p_codigo, 4, 5)::bigint,
           substr(p_codigo, 9, 4)::int, substr(p_codigo, 13, 2)::int,
           substr(p_codigo, 15, 2)::int)
  END
$$;
)sql";

#undef DEFINER

// morva.abre_sessao: removes the private rows of this process id (a session that ended without
// cleaning up, whose id the server gave again) and of sessions that no longer exist.
std::string abreSessao() {
    // The function's body is put together here, one DELETE for each table of private rows, and
    // becomes fixed when the function is created. A session table added to the schema model later
    // is not cleaned until morva.abre_sessao is created again from the new model.
    std::string deletes;
    // The accounting queue is named by hand because kPkgInconsistencia creates it under its own
    // name, without the "_sessoes" ending that the loop below adds to the tables of the model. It
    // needs the same cleaning, since its rows are also marked with a process id and would
    // otherwise pass to a later session given the same id.
    std::vector<std::string> tables = {"morva_fis.fila_inconsistencia"};
    // The rows of a session table are looked for in a table of the same name with "_sessoes"
    // added: a model entry x.y is cleaned in x.y_sessoes. That table must have a sessao column
    // holding the server process id, because the DELETE below tests it.
    for (const auto& t : schemaModel().sessionTables) tables.push_back(t.name + "_sessoes");
    for (const auto& t : tables) {
        // The first condition clears rows left under this session's own process id by an earlier
        // session; the second clears those whose process is no longer listed in pg_stat_activity.
        // Rows of other live sessions match neither and stay. Because the first condition also
        // matches rows this session has written itself, the function belongs at the start of a
        // session: called later, it would empty the session's own accounting queue and session
        // tables. The table name enters the text unquoted, so it must be valid SQL as it stands.
        deletes += "  DELETE FROM " + t +
                   " WHERE sessao = pg_backend_pid()"
                   " OR sessao NOT IN (SELECT pid FROM pg_stat_activity);\n";
    }
    // The function runs with its owner's rights because the caller has no grant on the accounting
    // queue and must still delete other sessions' leftovers from it. The fixed search path is why
    // each table needs its schema in its name. PL/pgSQL looks up the tables when a statement first
    // runs, not at creation, so a missing one shows up as an error when a session calls the
    // function.
    return "CREATE FUNCTION morva.abre_sessao() RETURNS void LANGUAGE plpgsql SECURITY DEFINER "
           "SET search_path = pg_catalog, pg_temp AS $$\nBEGIN\n" +
           deletes + "END $$;\n";
}

}  // namespace

// The schemas and host tables must exist before this runs: the script of kPkgParametros reads
// morva_pcp.parametros and puts triggers on it, and the SQL body of grava_inconsistencia is
// checked against morva_fis.inconsistencia_contabilizacao. The functions must not exist yet, since
// nearly all are made with plain CREATE and a second run over the same schema would stop at the
// first of them. The role of this connection becomes the owner of the functions, so those with
// definer's rights act with its rights and it needs access to the tables they use.
void createPackages(db::postgres::Connection& connection) {
    // Each script is sent whole and holds many statements, whose order inside it matters: types,
    // tables and helper functions come before the SQL functions and triggers that use them.
    for (const char* script : {kPkgMorva, kPkgErro, kPkgInconsistencia, kPkgParametros})
        connection.execScript(script);
    // This script is built at run time, unlike the four constants, because its list of tables
    // depends on the schema model. It comes after them, so the accounting queue it cleans has
    // already been created by kPkgInconsistencia.
    connection.execScript(abreSessao());
}

// The result is that of the platform's function, unchanged. The scripts above write a package
// routine as schema, package and routine with two underscores between the last two, as in
// morva.pkg_erro__mensagem_erro, so a routine added there has to be created under the name this
// function gives for its Oracle name, or callers that use the mapping will not find it.
std::string serverFunctionName(const std::string& oracleName) {
    return db::postgres::serverFunctionName(oracleName);
}

}  // namespace hostdb::postgres
