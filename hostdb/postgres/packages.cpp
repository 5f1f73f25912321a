// The server packages on PostgreSQL (PL/pgSQL), with the behaviour of the SQLite backend's
// packages (hostdb/pkg_*.cpp):
// - PKG_MORVA's current company is a setting of the server session (morva.empresa), so it is
//   private to the session and lives as long as it;
// - mensagem_erro reads morva.mensagem_erro with the same rules as hostdb/error_messages.cpp
//   (first ORA error of the text, code range, GLOB pattern, lowest priority, "{texto}");
// - the accounting check's queue is a table of every session's rows marked with the session's
//   server process, reached only through the package (granted to no one), as the session tables
//   are. Unlike Oracle package state, rows queued in a transaction that rolls back are gone;
// - the traceability code follows hostdb/traceability.h.
// Part of hostdb/postgres (DESIGN section 3).
#include "hostdb/postgres/packages.h"

#include "hostdb/postgres/schema_model.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/emitter.h"

namespace hostdb::postgres {
namespace {

// Definer's rights with a fixed search path: functions that read tables the caller cannot.
#define DEFINER "SECURITY DEFINER SET search_path = pg_catalog, pg_temp"

constexpr const char* kPkgMorva = R"sql(
CREATE FUNCTION morva.pkg_morva__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('morva.empresa', coalesce(round(p_empresa)::text, ''), false);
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
  SELECT m.mensagem INTO mensagem FROM morva.mensagem_erro m
   WHERE (m.codigo_erro_ini IS NULL OR codigo BETWEEN m.codigo_erro_ini AND m.codigo_erro_fim)
     AND (m.padrao IS NULL OR p_texto ~ morva.glob_regex(m.padrao))
   ORDER BY m.prioridade, m.id_mensagem_erro LIMIT 1;
  IF mensagem IS NULL THEN RETURN NULL; END IF;
  RETURN replace(mensagem, '{texto}', coalesce(ora[3], p_texto));
END $$;
)sql";

constexpr const char* kPkgInconsistencia = R"sql(
CREATE TABLE morva_fis.fila_inconsistencia (
  ordem bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao integer NOT NULL DEFAULT pg_backend_pid(),
  codigo_empresa bigint,
  data timestamp(0),
  chave bigint,
  especie text COLLATE "C",
  documento text COLLATE "C",
  descricao_erro text COLLATE "C"
);
CREATE INDEX ON morva_fis.fila_inconsistencia (sessao);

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

constexpr const char* kPkgParametros = R"sql(
-- A number zero-padded to a width, never cut.
CREATE FUNCTION morva_pcp.digitos(p_numero bigint, p_largura int) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN length(t) < p_largura THEN repeat('0', p_largura - length(t)) || t ELSE t END
    FROM (SELECT abs(p_numero)::text AS t) x
$$;

-- The code in a layout: runs of E (company), S (SIF code), DD, MM, AA/AAAA, quoted text and
-- every other character as itself.
CREATE FUNCTION morva_pcp.formata_rastreabilidade(p_layout text, p_empresa bigint, p_sif bigint,
                                                  p_abate date) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := '';
  i int := 1;
  n int := length(p_layout);
  c text;
  j int;
  fim int;
  largura int;
BEGIN
  WHILE i <= n LOOP
    c := substr(p_layout, i, 1);
    IF c = '"' THEN
      fim := strpos(substr(p_layout, i + 1), '"');
      IF fim = 0 THEN
        r := r || substr(p_layout, i + 1);
        i := n + 1;
      ELSE
        r := r || substr(p_layout, i + 1, fim - 1);
        i := i + fim + 1;
      END IF;
      CONTINUE;
    END IF;
    j := i;
    WHILE j <= n AND substr(p_layout, j, 1) = c LOOP j := j + 1; END LOOP;
    largura := j - i;
    r := r || CASE c
      WHEN 'E' THEN morva_pcp.digitos(p_empresa, largura)
      WHEN 'S' THEN morva_pcp.digitos(p_sif, largura)
      WHEN 'D' THEN morva_pcp.digitos(extract(day FROM p_abate)::bigint, largura)
      WHEN 'M' THEN morva_pcp.digitos(extract(month FROM p_abate)::bigint, largura)
      WHEN 'A' THEN CASE WHEN largura = 2
                         THEN morva_pcp.digitos(extract(year FROM p_abate)::bigint % 100, 2)
                         ELSE morva_pcp.digitos(extract(year FROM p_abate)::bigint, largura) END
      ELSE repeat(c, largura) END;
    i := j;
  END LOOP;
  RETURN r;
END $$;

CREATE FUNCTION morva_pcp.layout_rastreabilidade(p_empresa bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT formato_rastreabilidade FROM morva_pcp.parametros
                    WHERE codigo_empresa = p_empresa), 'EEE.SSSSS.AAMMDD')
$$;

CREATE FUNCTION morva_pcp.pkg_parametros__formata_cod_rastreabilidade(
  p_empresa numeric, p_sif numeric, p_abate timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_empresa IS NULL OR p_sif IS NULL OR p_abate IS NULL THEN NULL
    ELSE morva_pcp.formata_rastreabilidade(
           morva_pcp.layout_rastreabilidade(round(p_empresa)::bigint),
           round(p_empresa)::bigint, round(p_sif)::bigint, p_abate::date) END
$$;

-- A stored code (EEESSSSSAAAAMMDD) in the company's layout; any other text as it stands.
CREATE FUNCTION morva_pcp.pkg_parametros__reformata_cod_rastreabilidade(
  p_empresa numeric, p_codigo text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  abate date;
BEGIN
  IF p_codigo IS NULL OR p_codigo = '' THEN RETURN NULL; END IF;
  IF p_codigo !~ '^[0-9]{16}$' THEN RETURN p_codigo; END IF;
  BEGIN
    abate := make_date(substr(p_codigo, 9, 4)::int, substr(p_codigo, 13, 2)::int,
                       substr(p_codigo, 15, 2)::int);
  EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RETURN p_codigo;
  END;
  RETURN morva_pcp.formata_rastreabilidade(
    CASE WHEN p_empresa IS NULL THEN 'EEE.SSSSS.AAMMDD'
         ELSE morva_pcp.layout_rastreabilidade(round(p_empresa)::bigint) END,
    substr(p_codigo, 1, 3)::bigint, substr(p_codigo, 4, 5)::bigint, abate);
END $$;
)sql";

#undef DEFINER

// morva.abre_sessao: removes the private rows of this process id (a session that ended without
// cleaning up, whose id the server gave again) and of sessions that no longer exist.
std::string abreSessao() {
    std::string deletes;
    std::vector<std::string> tables = {"morva_fis.fila_inconsistencia"};
    for (const auto& t : schemaModel().sessionTables)
        if (t.name != "morva.empresas_permitidas") tables.push_back(t.name + "_sessoes");
    for (const auto& t : tables) {
        deletes += "  DELETE FROM " + t +
                   " WHERE sessao = pg_backend_pid()"
                   " OR sessao NOT IN (SELECT pid FROM pg_stat_activity);\n";
    }
    return "CREATE FUNCTION morva.abre_sessao() RETURNS void LANGUAGE plpgsql SECURITY DEFINER "
           "SET search_path = pg_catalog, pg_temp AS $$\nBEGIN\n" +
           deletes + "END $$;\n";
}

}  // namespace

void createPackages(db::postgres::Connection& connection) {
    for (const char* script : {kPkgMorva, kPkgErro, kPkgInconsistencia, kPkgParametros})
        connection.execScript(script);
    connection.execScript(abreSessao());
}

std::string serverFunctionName(const std::string& oracleName) {
    return db::postgres::serverFunctionName(oracleName);
}

}  // namespace hostdb::postgres
