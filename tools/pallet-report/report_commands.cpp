// pallet-report rows and render: the pallet and production report without its window (DESIGN
// section 7). The criteria options are named after the panel's criteria and fill the same
// criteria value the window fills; the run binds it with the window's own code, so the rows and
// the PDF are those the window would show. A criterion left out means all, as a box left off.
#include <QDate>
#include <QGuiApplication>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>

#include "commands.h"
#include "csv.h"
#include "platform/db/server.h"
#include "forms/report_rows_export.h"
#include "platform/report/output.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/runtime_folder.h"
#include "reports/pallet_production/descricoes.h"
#include "reports/pallet_production/execucao.h"
#include "reports/pallet_production/statements.h"
#include "session/database.h"
#include "session/query.h"
#include "session/routines.h"

namespace {

namespace pp = pallet_production;

const char* const kCriteriaUsage =
    "       criteria (each left out means all):\n"
    "         --empresa N  --camara N  --pallet N  --endereco N  --ordem N  --produto CODE\n"
    "         --mix N  --destino N  --etiqueta TEXT\n"
    "         --data-producao INI,FIM [--tipo-data producao|embalagem]\n"
    "         --data-alocacao INI,FIM  --data-abate INI,FIM  --data-base DATE\n"
    "         --valida-palletizacao  --sem-data-embalagem  --sintetico\n"
    "       dates as dd/mm/yyyy; --user NAME is the database user (default MORVA);\n"
    "       --locale NAME the separators of numbers (pt_BR, en_US; default the user's locale,\n"
    "       Brazilian Portuguese where none is configured)\n";

struct UsageError {
    std::string message;
};

// A failure the window would show as a warning (an unknown mix or destination): exit code 1.
struct CriterionError {
    QString message;
};

struct Opcoes {
    std::string db;
    std::string user = "MORVA";
    std::string pdf;
    std::string xlsx;  // rows: a workbook instead of CSV on standard output
    pp::CriteriosRelatorio criterios;
};

double numero(const std::string& option, const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw UsageError{option + " needs a number, not '" + text + "'"};
    }
    return value;
}

QDate data(const std::string& option, const std::string& text) {
    const QDate date =
        QDate::fromString(QString::fromStdString(text), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw UsageError{option + " needs a date as dd/mm/yyyy, not '" + text + "'"};
    return date;
}

pp::FaixaDatas faixa(const std::string& option, const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError{option + " needs two dates as INI,FIM (dd/mm/yyyy), not '" + text + "'"};
    return {true, data(option, text.substr(0, comma)), data(option, text.substr(comma + 1))};
}

// A code as the panel binds it: blanks around it are not part of it.
QString texto(const std::string& option, const std::string& text) {
    const QString code = QString::fromStdString(text).trimmed();
    if (code.isEmpty()) throw UsageError{option + " cannot be empty"};
    return code;
}

using Valued = std::function<void(Opcoes&, const std::string& option, const std::string& value)>;
using Flag = std::function<void(Opcoes&)>;

const std::map<std::string, Valued>& valuedOptions() {
    static const std::map<std::string, Valued> options{
        {"--db", [](Opcoes& o, auto&, auto& v) { o.db = v; }},
        {"--user", [](Opcoes& o, auto&, auto& v) { o.user = v; }},
        {"--pdf", [](Opcoes& o, auto&, auto& v) { o.pdf = v; }},
        {"--xlsx", [](Opcoes& o, auto&, auto& v) { o.xlsx = v; }},
        {"--locale",
         [](Opcoes&, auto& n, auto& v) {
             if (!ui::chooseRegionalLocale(QString::fromStdString(v)))
                 throw UsageError{n + " needs a locale such as pt_BR or en_US, not '" + v + "'"};
         }},
        {"--empresa", [](Opcoes& o, auto& n, auto& v) { o.criterios.empresa = numero(n, v); }},
        {"--camara",
         [](Opcoes& o, auto& n, auto& v) {
             o.criterios.camaraMarcada = true;
             o.criterios.camara = numero(n, v);
         }},
        {"--pallet",
         [](Opcoes& o, auto& n, auto& v) {
             o.criterios.palletMarcado = true;
             o.criterios.pallet = numero(n, v);
         }},
        {"--endereco", [](Opcoes& o, auto& n, auto& v) { o.criterios.endereco = numero(n, v); }},
        {"--ordem", [](Opcoes& o, auto& n, auto& v) { o.criterios.ordemProducao = numero(n, v); }},
        {"--produto",
         [](Opcoes& o, auto& n, auto& v) {
             o.criterios.produtoMarcado = true;
             o.criterios.produto = texto(n, v);
         }},
        {"--mix",
         [](Opcoes& o, auto& n, auto& v) {
             numero(n, v);
             o.criterios.mix = true;
             o.criterios.mixTexto = QString::fromStdString(v);
         }},
        {"--destino", [](Opcoes& o, auto& n, auto& v) { o.criterios.destino = numero(n, v); }},
        {"--etiqueta", [](Opcoes& o, auto& n, auto& v) { o.criterios.etiqueta = texto(n, v); }},
        {"--data-producao",
         [](Opcoes& o, auto& n, auto& v) { o.criterios.dataProducao = faixa(n, v); }},
        {"--tipo-data",
         [](Opcoes& o, auto& n, auto& v) {
             if (v != "producao" && v != "embalagem")
                 throw UsageError{n + " is producao or embalagem, not '" + v + "'"};
             o.criterios.tipoData =
                 v == "producao" ? pp::TipoData::Producao : pp::TipoData::Embalagem;
         }},
        {"--data-alocacao",
         [](Opcoes& o, auto& n, auto& v) { o.criterios.dataAlocacao = faixa(n, v); }},
        {"--data-abate", [](Opcoes& o, auto& n, auto& v) { o.criterios.dataAbate = faixa(n, v); }},
        {"--data-base",
         [](Opcoes& o, auto& n, auto& v) {
             o.criterios.dataBaseMarcada = true;
             o.criterios.dataBase = data(n, v);
         }},
    };
    return options;
}

const std::map<std::string, Flag>& flagOptions() {
    static const std::map<std::string, Flag> options{
        {"--valida-palletizacao", [](Opcoes& o) { o.criterios.validaPalletizacao = true; }},
        {"--sem-data-embalagem", [](Opcoes& o) { o.criterios.exibirDataEmbalagem = false; }},
        {"--sintetico", [](Opcoes& o) { o.criterios.sintetico = true; }},
    };
    return options;
}

Opcoes parse(const Arguments& args) {
    Opcoes o;
    ui::chooseRegionalLocale();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const auto flag = flagOptions().find(a); flag != flagOptions().end()) {
            flag->second(o);
            continue;
        }
        const auto valued = valuedOptions().find(a);
        if (valued == valuedOptions().end()) throw UsageError{"unknown argument " + a};
        if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
        valued->second(o, a, args[++i]);
    }
    if (o.db.empty()) throw UsageError{"--db is required"};
    return o;
}

// The session as the host leaves it: national-language settings, and a current company (the
// chosen one, or 1) whose logo the report prints.
std::unique_ptr<db::Session> abreSessao(const Opcoes& o) {
    auto session = db::openServerSession({.path = o.db, .user = o.user});
    session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    const double empresa = o.criterios.empresa != 0 ? o.criterios.empresa : 1;
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", empresa}});
    return session;
}

// The descriptions the panel's exit rules would have found: the mix's goes into the header; an
// unknown mix or destination stops the run with the panel's warning.
void descreve(pp::CriteriosRelatorio& c) {
    if (c.mix) {
        const QVariant mix = pp::descricaoMix(pp::numeroLocal(c.mixTexto));
        if (mix.isNull()) throw CriterionError{pp::kMixNaoEncontrado};
        c.mixDescricao = session::variantText(mix);
    }
    if (c.destino != 0 && pp::descricaoDestino(c.destino).isNull())
        throw CriterionError{pp::kDestinoNaoEncontrado};
}

db::Params paramsDb(const std::vector<pp::Parametro>& parametros) {
    db::Params params;
    for (const pp::Parametro& p : parametros) {
        const std::string name = p.nome.toStdString();
        if (const auto* number = std::get_if<double>(&p.valor)) {
            params.set(name, *number);
        } else if (const auto* integer = std::get_if<qint64>(&p.valor)) {
            params.set(name, static_cast<std::int64_t>(*integer));
        } else if (const auto* text = std::get_if<QString>(&p.valor)) {
            params.set(name, text->toStdString());
        } else {
            params.set(name,
                       session::toDbDateTime(QDateTime(std::get<QDate>(p.valor), QTime(0, 0))));
        }
    }
    return params;
}

void linhas(db::Session& session, const pp::CriteriosRelatorio& c) {
    pp::gravaListaMix(c);
    const char* statement = c.sintetico ? pp::kRelatorioSint : pp::kRelatorioAna;
    auto cursor =
        session.query(statement, paramsDb(pp::parametrosRelatorio(c, QDate::currentDate())));
    writeCsv(*cursor, std::cout);
    checkStandardOutput();
}

void pdf(const pp::CriteriosRelatorio& c, const std::string& out) {
    pp::RelatorioLayouts layouts([] { return session::LogotipoEmpresa(); });
    pp::ConsultasRelatorio consultas;
    report::Report& relatorio = pp::preparaExecucao(consultas, layouts, c, QDate::currentDate());
    report::writePdf(relatorio, QString::fromStdString(out));
}

// The report's rows as the preview's Exportar writes them: typed, with the layout's titles.
void planilha(const pp::CriteriosRelatorio& c, const std::string& out) {
    pp::RelatorioLayouts layouts([] { return session::LogotipoEmpresa(); });
    pp::ConsultasRelatorio consultas;
    report::Report& relatorio = pp::preparaExecucao(consultas, layouts, c, QDate::currentDate());
    forms::writeReportRowsXlsx(relatorio, QString::fromStdString(out));
}

// Runs the report with the parsed options; `output` writes the result. Exit codes as commands.h.
int run(const char* name, const std::string& usage, const Arguments& args, bool needsPdf,
        const std::function<void(db::Session&, Opcoes&)>& output) {
    Opcoes o;
    try {
        o = parse(args);
        if (needsPdf && o.pdf.empty()) throw UsageError{"--pdf is required"};
        if (!needsPdf && !o.pdf.empty()) throw UsageError{"unknown argument --pdf"};
        if (needsPdf && !o.xlsx.empty()) throw UsageError{"unknown argument --xlsx"};
    } catch (const UsageError& e) {
        std::cerr << "pallet-report " << name << ": " << e.message << "\n" << usage;
        return 2;
    }
    try {
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        auto session = abreSessao(o);
        session::Database dataBase(QStringLiteral("Data_Base"));
        dataBase.adopt(session.get());
        descreve(o.criterios);
        output(*session, o);
    } catch (const CriterionError& e) {
        std::cerr << "pallet-report " << name << ": " << e.message.toStdString() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "pallet-report " << name << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

const std::string kRowsUsage =
    std::string("usage: pallet-report rows --db FILE [criteria] [--locale NAME] [--xlsx OUT]\n"
                "       CSV on standard output, or with --xlsx the report's rows as a workbook\n"
                "       (typed, titled as the report prints them); OUT may be a device or a pipe\n") +
    kCriteriaUsage;
const std::string kRenderUsage =
    std::string(
        "usage: pallet-report render --db FILE [criteria] [--locale NAME] --pdf OUT\n"
        "       OUT may be a device or a pipe (/dev/stdout)\n") +
    kCriteriaUsage;

int rowsCommand(const Arguments& args) {
    return run("rows", kRowsUsage, args, false,
               [](db::Session& session, Opcoes& o) {
                   if (o.xlsx.empty()) {
                       linhas(session, o.criterios);
                   } else {
                       planilha(o.criterios, o.xlsx);
                   }
               });
}

int renderCommand(const Arguments& args) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "pallet-report";
    char* argv[] = {name, nullptr};
    ui::provideRuntimeFolder();
    QGuiApplication application(argc, argv);
    return run("render", kRenderUsage, args, true,
               [](db::Session&, Opcoes& o) { pdf(o.criterios, o.pdf); });
}
