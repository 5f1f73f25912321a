// bench_sql: the translated report statements against hand-written native SQLite statements on
// the same generated database, in the same run, with the same parameters. Prints one
// "name: value" line per figure. Not a test: no figure decides anything. On a PostgreSQL
// database (--db URI, loaded by `pallet-report demo-db --out URI`) the translated statements run
// alone: the native statements are SQLite's.
//
//   bench_sql [--boxes N] [--db FILE|URI] [--runs R]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "hostdb/demo_data.h"
#include "native_statements.h"
#include "platform/db/server.h"
#include "reports/pallet_production/statements.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Criterios {
    bool month = false;  // production dates of May 2024 instead of every criterion off
};

// The month's dates are set in both cases; only the "S" or "N" switch differs. These values and
// those of bindNative describe the same criteria twice: change them together, or the two
// statements do different work and the ratio loses its meaning. The base date is fixed, so the
// parameters do not depend on the day of the run.
db::Params translatedParams(const Criterios& c) {
    db::Params p = pallet_production::parametersAllOff(db::DateTime{2024, 6, 28});
    p.set("data_producao", c.month ? "S" : "N");
    p.set("data_producao_ini", db::DateTime{2024, 5, 1});
    p.set("data_producao_fim", db::DateTime{2024, 5, 31});
    return p;
}

// One list of names serves both native statements: SQLite answers index 0 for a name the statement
// does not have, and that name is skipped. A misspelt name is therefore skipped silently too, and
// its parameter stays NULL.
void bindNative(sqlite3_stmt* st, const Criterios& c) {
    auto text = [&](const char* name, const char* value) {
        if (int i = sqlite3_bind_parameter_index(st, name))
            sqlite3_bind_text(st, i, value, -1, SQLITE_TRANSIENT);
    };
    auto number = [&](const char* name, double value) {
        if (int i = sqlite3_bind_parameter_index(st, name)) sqlite3_bind_double(st, i, value);
    };
    for (const char* n : {":codigo_empresa", ":id_pallet", ":codigo_camara", ":id_tabela_pcp",
                          ":endereco", ":valida", ":codigo_pais", ":p_database"})
        number(n, 0);
    text(":codigo_produto", "0");
    text(":numero_caixa", "0");
    text(":data_producao", c.month ? "S" : "N");
    for (const char* n : {":data_etiqueta", ":data_alocacao", ":data_abate"}) text(n, "N");
    // In this fixed-width form the order of the texts is the order of the times. An upper bound of
    // 2024-05-31 00:00:00 leaves out the rest of that day, while 23:59:59 takes it in.
    text(":ini", "2024-05-01 00:00:00");
    text(":fim", "2024-05-31 00:00:00");
    text(":fim_dia", "2024-05-31 23:59:59");
    for (const char* n : {":aloc_ini", ":aloc_fim", ":abate_ini", ":abate_fim", ":data_base"})
        text(n, "2024-06-28 00:00:00");
    for (const char* n : {":aloc_fim_dia", ":abate_fim_dia"}) text(n, "2024-06-28 23:59:59");
    text(":cabecalho_mix", "Todos");
}

// Runs the translated statement and reads every value; returns seconds and counts the rows.
double runTranslated(db::Session& s, const char* statement, const Criterios& c, long& rows) {
    // Built before the clock starts, so only the query and the reading are timed.
    const auto params = translatedParams(c);
    const auto t0 = Clock::now();
    auto cursor = s.query(statement, params);
    // Set to zero in each call, so the caller gets the count of the last run and not a sum over
    // the runs.
    rows = 0;
    const int columns = static_cast<int>(cursor->columns().size());
    while (cursor->next()) {
        for (int i = 0; i < columns; ++i) cursor->value(i);
        ++rows;
    }
    return secondsSince(t0);
}

double runNative(db::Session& s, const std::string& sql, const Criterios& c, long& rows) {
    // The clock starts before the statement is prepared, so each call pays for compiling, binding,
    // reading and finalizing.
    const auto t0 = Clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::cerr << "native statement: " << sqlite3_errmsg(s.handle()) << "\n";
        std::exit(1);
    }
    bindNative(st, c);
    rows = 0;
    const int columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            // Each value is read with the call for its own type, so numbers are not turned into
            // text. The default branch takes texts, blobs and NULL, for which sqlite3_column_text
            // returns a null pointer. The values are dropped: only the cost of reading them
            // matters, as in runTranslated.
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    sqlite3_column_int64(st, i);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_column_double(st, i);
                    break;
                default:
                    sqlite3_column_text(st, i);
                    break;
            }
        }
        ++rows;
    }
    // The loop stops at the first code other than SQLITE_ROW; SQLITE_DONE is the normal end and
    // anything else is an error.
    if (rc != SQLITE_DONE) std::cerr << "native statement: " << sqlite3_errmsg(s.handle()) << "\n";
    sqlite3_finalize(st);
    return secondsSince(t0);
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering shows each figure as soon as it is ready, even when the output goes to a pipe
    // or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    long long caixas = 1000000;
    int runs = 3;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails its test and ends in the usage message,
        // like an unknown one.
        if (a == "--boxes" && i + 1 < argc)
            caixas = std::stoll(argv[++i]);
        else if (a == "--db" && i + 1 < argc)
            path = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::stoi(argv[++i]);
        else {
            std::cerr << "usage: bench_sql [--boxes N] [--db FILE|URI] [--runs R]\n";
            return 2;
        }
    }
    if (path.empty()) {
        // The number of boxes is part of the file name, so each size keeps its own database for
        // later runs. Only the file's existence is checked: after a change to the demo data,
        // delete the old file to have it made again.
        path = (std::filesystem::temp_directory_path() /
                ("bench-sql-" + std::to_string(caixas) + ".db"))
                   .string();
        if (!std::filesystem::exists(path)) {
            const auto t0 = Clock::now();
            hostdb::generateDemoDatabase(path, {.caixas = caixas});
            std::printf("generate_s: %.2f\n", secondsSince(t0));
        }
    }
    auto session = db::openServerSession({.path = path});
    // Deleting first leaves key 4 with exactly one row, "0", however many times the same database
    // is used.
    session->execute("DELETE MORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 4}});
    session->execute("INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
                     {{"CHAVE", 4}, {"DADOS", "0"}});
    std::printf("boxes: %lld\n", caixas);

    {
        const int n = 20;
        const auto t0 = Clock::now();
        std::map<std::string, db::OraType> types;
        const db::Params params = translatedParams({});
        for (const auto& [name, value] : params.values()) types[name] = db::oraTypeOf(value.kind());
        // Calls translate directly and executes nothing. The figure is the mean of 20 calls: 0.05
        // s in all gives 2.5 ms.
        for (int i = 0; i < n; ++i) session->translate(pallet_production::kRelatorioAna, types);
        std::printf("translate_ms_uncached: %.3f\n", secondsSince(t0) * 1000 / n);
    }

    // The name becomes the end of each figure's name, as in rows_detailed_month, and the last
    // value is Criterios::month.
    struct Case {
        const char* name;
        const char* statement;
        bench::Report report;
        Criterios criterios;
    } cases[] = {
        {"detailed_all_off", pallet_production::kRelatorioAna, bench::Report::Detailed, {false}},
        {"detailed_month", pallet_production::kRelatorioAna, bench::Report::Detailed, {true}},
        {"summary_all_off", pallet_production::kRelatorioSint, bench::Report::Summary, {false}},
        {"summary_month", pallet_production::kRelatorioSint, bench::Report::Summary, {true}},
    };
    const bool onServer = session->server() != nullptr;
    for (const auto& c : cases) {
        const std::string native = bench::nativeStatement(c.report);
        long translatedRows = 0, nativeRows = 0;
        runTranslated(*session, c.statement, c.criterios,
                      translatedRows);  // compiles and warms the cache
        if (onServer) {
            // Starts above any real time, so the first run replaces it; this needs at least one
            // run. The smallest time is kept because other load on the machine only adds: 1.30,
            // 1.12 and 1.19 give 1.12.
            double best = 1e9;
            for (int r = 0; r < runs; ++r)
                best = std::min(best,
                                runTranslated(*session, c.statement, c.criterios, translatedRows));
            std::printf("rows_%s: %ld translated\n", c.name, translatedRows);
            std::printf("translated_s_%s: %.3f\n", c.name, best);
            continue;
        }
        // An untimed first run, as for the translated statement, so neither side starts cold.
        runNative(*session, native, c.criterios, nativeRows);
        double best = 1e9, bestNative = 1e9;
        // The two statements take turns within each round, so a slow spell of the machine tends to
        // touch both.
        for (int r = 0; r < runs; ++r) {
            best =
                std::min(best, runTranslated(*session, c.statement, c.criterios, translatedRows));
            bestNative = std::min(bestNative, runNative(*session, native, c.criterios, nativeRows));
        }
        // Nothing here compares the two counts; the reader should, since the ratio says little if
        // they differ.
        std::printf("rows_%s: %ld translated, %ld native\n", c.name, translatedRows, nativeRows);
        std::printf("translated_s_%s: %.3f\n", c.name, best);
        std::printf("native_s_%s: %.3f\n", c.name, bestNative);
        // Above 1 the translated statement is the slower: 1.5 s against 1.2 s prints 1.25.
        std::printf("ratio_%s: %.2f\n", c.name, best / bestNative);
    }
    return 0;
}
