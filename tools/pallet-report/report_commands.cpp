// pallet-report rows and render: the pallet and production report without its window (DESIGN
// section 7). The criteria options are named after the panel's criteria and fill the same
// criteria value the window fills; the run binds it with the window's own code, so the rows and
// the PDF are those the window would show. A criterion left out means all, as a box left off.
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "command_line.h"
#include "commands.h"
#include "csv.h"
#include "forms/report_mail.h"
#include "forms/report_rows_export.h"
#include "host_login.h"
#include "platform/io/output_file.h"
#include "platform/mail/address.h"
#include "platform/mail/sender.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/pdf_bytes.h"
#include "platform/ui/languages.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/runtime_folder.h"
#include "reports/pallet_production/descriptions.h"
#include "reports/pallet_production/report_run.h"
#include "reports/pallet_production/statements.h"
#include "session/connection_settings.h"
#include "session/database.h"
#include "session/mail_settings.h"
#include "session/query.h"
#include "session/routines.h"

namespace {

namespace pp = pallet_production;

// Which command an option belongs to; the criteria belong to both.
enum Commands : unsigned { kRows = 1, kRender = 2, kBoth = kRows | kRender };

const char* const kRowsNotes =
    "  a criterion left out means all; dates as dd/mm/yyyy. The CSV is a machine format, the\n"
    "  same in every locale: the statement's column names, \".\" decimals and dates as\n"
    "  yyyy-mm-dd hh:mm:ss; the workbook's cells are typed\n";
const char* const kRenderNotes =
    "  a criterion left out means all; dates as dd/mm/yyyy; --locale sets the separators of\n"
    "  numbers (default the user's locale, Brazilian Portuguese where none is configured).\n"
    "  --pdf, --mail-to or both: the report is made once, kept in --pdf before it is sent\n";

// A failure the window would show as a warning (an unknown mix or destination): exit code 1.
struct CriterioError {
    // A QString, as the messages in pallet_production are thrown unchanged. The type does not
    // derive from std::exception, so run() needs a separate catch for it.
    QString message;
};

struct Options {
    HostLogin login;
    std::string pdf;
    std::string xlsx;    // rows: a workbook instead of CSV on standard output
    QStringList mailTo;  // render: recipients of the PDF
    std::optional<QString> subject;
    int language = ui::LanguageDispatcher::Portuguese;  // of the printed captions and titles
    pp::ReportCriterios criterios;
};

// The whole text must be a number, with a full stop for decimals whatever --locale says: "1,5"
// stops at the comma and is refused. std::from_chars also accepts "inf" and "nan", hence the
// isfinite() test.
double numberValue(const std::string& option, const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw UsageError{option + " needs a number, not '" + text + "'"};
    }
    return value;
}

QDate dateValue(const std::string& option, const std::string& text) {
    const QDate date =
        QDate::fromString(QString::fromStdString(text), QStringLiteral("dd/MM/yyyy"));
    // Impossible days are refused as well as wrong shapes: 31/02/2024 matches the pattern but is
    // no date.
    if (!date.isValid())
        throw UsageError{option + " needs a date as dd/mm/yyyy, not '" + text + "'"};
    return date;
}

// "INI,FIM"; one side may be left empty for a range open on that side, as in the window.
pp::DateRange dateRangeValue(const std::string& option, const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos || text == ",")
        throw UsageError{option + " needs INI,FIM, INI, or ,FIM (dd/mm/yyyy), not '" + text + "'"};
    const auto side = [&](const std::string& date) {
        return date.empty() ? QDate() : dateValue(option, date);
    };
    return {true, side(text.substr(0, comma)), side(text.substr(comma + 1))};
}

// A code as the panel binds it: blanks around it are not part of it.
QString codeValue(const std::string& option, const std::string& text) {
    // Trimmed before the test, so a value of blanks alone counts as empty, while " 12 " becomes
    // "12".
    const QString code = QString::fromStdString(text).trimmed();
    if (code.isEmpty()) throw UsageError{option + " cannot be empty"};
    return code;
}

using Valued = std::function<void(Options&, const std::string& option, const std::string& value)>;
using Flag = std::function<void(Options&)>;

// An option with a value, read by `apply` once the command line is parsed.
struct ValuedOption {
    QCommandLineOption option;
    Valued apply;
    Commands commands = kBoth;
};

struct FlagOption {
    // A flag has no value that could be wrong, so its function gets neither the option's name nor
    // a text.
    QCommandLineOption option;
    Flag apply;
};

QCommandLineOption valued(const char* name, const char* description, const char* value) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(value));
}

// The options of rows and render in the order of their usage: where the report comes from and
// goes to, then the criteria in the order of the panel.
const std::vector<ValuedOption>& valuedOptions() {
    static const std::vector<ValuedOption> options{
        {valued("db", "the host database: a SQLite file or a PostgreSQL URI", "FILE"),
         [](Options& o, auto&, auto& v) { o.login.db = v; }},
        {valued("user", "the database user (default MORVA)", "NAME"),
         [](Options& o, auto&, auto& v) { o.login.user = v; }},
        {rolePasswordFileOption(),
         [](Options& o, auto&, auto& v) { o.login.rolePasswordFile = v; }},
        {valued("pdf", "the PDF file; a device or a pipe (/dev/stdout) too", "OUT"),
         [](Options& o, auto&, auto& v) { o.pdf = v; }, kRender},
        {valued("mail-to",
                "send the PDF by e-mail to these addresses, through the [mail] server of the "
                "library's settings file",
                "ADDR[,ADDR...]"),
         [](Options& o, auto& n, auto& v) {
             try {
                 o.mailTo = mail::addressList(QString::fromStdString(v));
             } catch (const std::invalid_argument& e) {
                 throw UsageError{n + ": " + e.what()};
             }
         },
         kRender},
        {valued("subject", "the e-mail's subject (default: the report's title and its criteria)",
                "TEXT"),
         [](Options& o, auto&, auto& v) { o.subject = QString::fromStdString(v); }, kRender},
        {valued("xlsx",
                "a workbook of the report's rows, typed and titled as printed, instead of CSV on "
                "standard output",
                "OUT"),
         [](Options& o, auto&, auto& v) { o.xlsx = v; }, kRows},
        {valued("locale", "the separators of numbers: pt_BR, en_US ...", "NAME"),
         [](Options&, auto& n, auto& v) {
             if (!ui::chooseRegionalLocale(QString::fromStdString(v)))
                 throw UsageError{n + " needs a locale such as pt_BR or en_US, not '" + v + "'"};
         },
         kRender},
        {valued("language", "the report's language: 1 Portuguese (default), 2 Spanish, 3 English",
                "1|2|3"),
         [](Options& o, auto& n, auto& v) {
             if (v != "1" && v != "2" && v != "3")
                 throw UsageError{n + " is 1, 2 or 3, not '" + v + "'"};
             o.language = v[0] - '0';
         }},
        {valued("empresa", "company", "N"),
         [](Options& o, auto& n, auto& v) { o.criterios.empresa = numberValue(n, v); }},
        {valued("camara", "chamber", "N"),
         [](Options& o, auto& n, auto& v) {
             o.criterios.camaraChecked = true;
             o.criterios.camara = numberValue(n, v);
         }},
        {valued("pallet", "pallet", "N"),
         [](Options& o, auto& n, auto& v) {
             o.criterios.palletChecked = true;
             o.criterios.pallet = numberValue(n, v);
         }},
        {valued("endereco", "warehouse address", "N"),
         [](Options& o, auto& n, auto& v) { o.criterios.endereco = numberValue(n, v); }},
        {valued("ordem", "production order", "N"),
         [](Options& o, auto& n, auto& v) { o.criterios.ordemProducao = numberValue(n, v); }},
        {valued("produto", "product", "CODE"),
         [](Options& o, auto& n, auto& v) {
             o.criterios.produtoChecked = true;
             o.criterios.produto = codeValue(n, v);
         }},
        {valued("mix", "product mix", "N"),
         [](Options& o, auto& n, auto& v) {
             numberValue(n, v);
             o.criterios.mix = true;
             o.criterios.mixCode = QString::fromStdString(v);
         }},
        {valued("destino", "destination country", "N"),
         [](Options& o, auto& n, auto& v) { o.criterios.destino = numberValue(n, v); }},
        {valued("etiqueta", "box label", "TEXT"),
         [](Options& o, auto& n, auto& v) { o.criterios.etiqueta = codeValue(n, v); }},
        {valued("data-producao", "production (or packing) dates; INI, or ,FIM: open on one side",
                "INI,FIM"),
         [](Options& o, auto& n, auto& v) { o.criterios.dataProducao = dateRangeValue(n, v); }},
        {valued("tipo-data", "what --data-producao reads", "producao|embalagem"),
         [](Options& o, auto& n, auto& v) {
             if (v != "producao" && v != "embalagem")
                 throw UsageError{n + " is producao or embalagem, not '" + v + "'"};
             o.criterios.dateKind =
                 v == "producao" ? pp::DateKind::Producao : pp::DateKind::Embalagem;
         }},
        {valued("data-alocacao", "allocation dates; INI, or ,FIM: open on one side", "INI,FIM"),
         [](Options& o, auto& n, auto& v) { o.criterios.dataAlocacao = dateRangeValue(n, v); }},
        {valued("data-abate", "slaughter dates; INI, or ,FIM: open on one side", "INI,FIM"),
         [](Options& o, auto& n, auto& v) { o.criterios.dataAbate = dateRangeValue(n, v); }},
        {valued("data-base", "reference date of the stock on hand", "DATE"),
         [](Options& o, auto& n, auto& v) {
             o.criterios.dataBaseChecked = true;
             o.criterios.dataBase = dateValue(n, v);
         }},
    };
    return options;
}

const std::vector<FlagOption>& flagOptions() {
    // These functions run only when the flag was typed. Note that sem-data-embalagem is the one
    // that writes false: it takes a column away, where the others switch something on.
    static const std::vector<FlagOption> options{
        {QCommandLineOption(QStringLiteral("valida-palletizacao"),
                            QStringLiteral("only boxes whose palletisation was checked")),
         [](Options& o) { o.criterios.validaPalletizacao = true; }},
        {QCommandLineOption(QStringLiteral("sem-data-embalagem"),
                            QStringLiteral("without the packing-date column")),
         [](Options& o) { o.criterios.exibirDataEmbalagem = false; }},
        {QCommandLineOption(QStringLiteral("sintetico"),
                            QStringLiteral("the summary report (one row per pallet and product)")),
         [](Options& o) { o.criterios.sintetico = true; }},
    };
    return options;
}

// The command line of rows or render: only the options of that command.
CommandLine reportLine(Commands command, const char* synopsis) {
    CommandLine line(command == kRows ? "rows" : "render", synopsis,
                     command == kRows ? kRowsNotes : kRenderNotes);
    for (const ValuedOption& v : valuedOptions()) {
        if (v.commands & command) line.add(v.option);
    }
    for (const FlagOption& f : flagOptions()) line.add(f.option);
    return line;
}

Options parse(const CommandLine& line, Commands command) {
    Options o;
    o.login.readOnly = true;  // the report reads the host database and changes nothing of it
    ui::chooseRegionalLocale();
    if (!line.positionalArguments().empty())
        throw UsageError{"unknown argument " + line.positionalArguments().front()};
    for (const ValuedOption& v : valuedOptions()) {
        if ((v.commands & command) && line.isSet(v.option))
            v.apply(o, "--" + v.option.names().front().toStdString(), line.value(v.option));
    }
    for (const FlagOption& f : flagOptions()) {
        if (line.isSet(f.option)) f.apply(o);
    }
    if (o.login.db.empty()) throw UsageError{"--db is required"};
    return o;
}

// The session as the host leaves it: the role enabled, national-language settings, and a current
// company (the chosen one, or 1) whose logo the report prints.
std::unique_ptr<db::Session> openSession(const Options& o) {
    auto session = openHostLogin(o.login);
    session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    const double empresa = o.criterios.empresa != 0 ? o.criterios.empresa : 1;
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;", {{"empresa", empresa}});
    return session;
}

// The descriptions the panel's exit rules would have found: the mix's goes into the header; an
// unknown mix or destination stops the run with the panel's warning.
void describe(pp::ReportCriterios& c) {
    if (c.mix) {
        const QVariant mix = pp::describeMix(pp::localNumber(c.mixCode));
        if (mix.isNull()) throw CriterioError{pp::mixNotFound()};
        c.mixDescription = session::variantText(mix);
    }
    if (c.destino != 0 && pp::describeDestino(c.destino).isNull())
        throw CriterioError{pp::destinoNotFound()};
}

// Copies the report's typed parameters into the form a session's query takes, keeping their names.
// The types are tried one by one, and what is left must be a date: std::get throws
// std::bad_variant_access if the variant holds anything else, so a new type of parameter needs its
// own branch here.
db::Params paramsDb(const std::vector<pp::Parameter>& parameters) {
    db::Params params;
    for (const pp::Parameter& p : parameters) {
        const std::string name = p.name.toStdString();
        if (const auto* number = std::get_if<double>(&p.value)) {
            params.set(name, *number);
        } else if (const auto* integer = std::get_if<qint64>(&p.value)) {
            // qint64 and std::int64_t are both 64 bits wide but may be different C++ types, so the
            // conversion is spelled out.
            params.set(name, static_cast<std::int64_t>(*integer));
        } else if (const auto* text = std::get_if<QString>(&p.value)) {
            params.set(name, text->toStdString());
        } else {
            // A date is bound as its midnight: 05/03/2024 becomes 5 March 2024, 00:00:00.
            params.set(name,
                       session::toDbDateTime(QDateTime(std::get<QDate>(p.value), QTime(0, 0))));
        }
    }
    return params;
}

void writeRows(db::Session& session, const pp::ReportCriterios& c) {
    pp::checkFreshness();
    pp::writeMixList(c);
    const char* statement = c.sintetico ? pp::kRelatorioSint : pp::kRelatorioAna;
    auto cursor = session.query(statement, paramsDb(pp::reportParameters(c, QDate::currentDate())));
    writeCsv(*cursor, std::cout);
    checkStandardOutput();
}

// The mail server, before anything is run: a nightly job without one is told at once.
mail::Settings mailSettings() {
    mail::Settings settings = session::loadMailSettings();
    if (!settings.configured()) {
        throw std::runtime_error("no mail server is configured: give [mail] server= in " +
                                 session::ConnectionSettings::fileName().toStdString());
    }
    return settings;
}

// The report made once: its PDF kept in --pdf when asked (before sending, so a refused mail
// loses nothing) and sent to --mail-to.
void mailPdf(const Options& o) {
    const mail::Settings settings = mailSettings();
    pp::ReportLayouts layouts([] { return session::LogotipoEmpresa(); });
    pp::ReportQueries queries;
    report::Report& built = pp::prepareRun(queries, layouts, o.criterios, QDate::currentDate());
    report::Generator generator(built);
    QByteArray pdf = report::pdfBytes(built, [&] { return generator.nextPage(); });
    if (!o.pdf.empty()) {
        io::OutputFile file(QString::fromStdString(o.pdf));
        file.open();
        file.write(pdf);
        file.commit();
    }
    mail::send(settings, forms::reportMessage(built, std::move(pdf), settings.from, o.mailTo,
                                              o.subject.value_or(forms::reportMailSubject(built)),
                                              forms::reportMailText(built)));
}

void pdf(const pp::ReportCriterios& c, const std::string& out) {
    // prepareRun() returns a reference, so the layouts and queries it works with are kept alive
    // until the PDF has been written. The logo is passed as a function, to be fetched from the
    // current session on demand.
    pp::ReportLayouts layouts([] { return session::LogotipoEmpresa(); });
    pp::ReportQueries queries;
    report::Report& built = pp::prepareRun(queries, layouts, c, QDate::currentDate());
    report::writePdf(built, QString::fromStdString(out));
}

// The report's rows as the preview's Exportar writes them: typed, with the layout's titles.
void writeWorkbook(const pp::ReportCriterios& c, const std::string& out) {
    // The same preparation as in pdf(), and the same need to keep both objects alive; only the
    // final writer differs. Nothing goes to standard output here.
    pp::ReportLayouts layouts([] { return session::LogotipoEmpresa(); });
    pp::ReportQueries queries;
    report::Report& built = pp::prepareRun(queries, layouts, c, QDate::currentDate());
    forms::writeReportRowsXlsx(built, QString::fromStdString(out));
}

// Runs the report with the options of `line`; `output` writes the result. Exit codes as
// commands.h.
int run(CommandLine& line, const Arguments& args, Commands command,
        const std::function<void(db::Session&, Options&)>& output) {
    if (const auto done = line.read(args)) return *done;
    Options o;
    try {
        o = parse(line, command);
        if (command == kRender && o.pdf.empty() && o.mailTo.empty())
            throw UsageError{"--pdf or --mail-to is required"};
        if (o.subject && o.mailTo.empty()) throw UsageError{"--subject needs --mail-to"};
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    const std::string name = command == kRows ? "rows" : "render";
    ui::QtTranslation translation;
    translation.setLanguage(o.language);
    try {
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        auto session = openSession(o);
        session::Database dataBase(QStringLiteral("Data_Base"));
        dataBase.adopt(session.get());
        if (session->server())
            dataBase.setMaxStandbyLag(session::ConnectionSettings::load().maxStandbyLagSeconds);
        describe(o.criterios);
        output(*session, o);
    } catch (const CriterioError& e) {
        std::cerr << "pallet-report " << name << ": " << e.message.toStdString() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "pallet-report " << name << ": " << explained(e, o.login) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int rowsCommand(const Arguments& args) {
    int argc = 1;
    char name[] = "pallet-report";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);  // for the translation of the workbook's titles
    CommandLine line = reportLine(kRows, "--db FILE [criteria] [--xlsx OUT]");
    return run(line, args, kRows, [](db::Session& session, Options& o) {
        if (o.xlsx.empty()) {
            writeRows(session, o.criterios);
        } else {
            writeWorkbook(o.criterios, o.xlsx);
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
    CommandLine line = reportLine(
        kRender,
        "--db FILE [criteria] [--locale NAME] [--pdf OUT] [--mail-to ADDR,... [--subject TEXT]]");
    return run(line, args, kRender, [](db::Session&, Options& o) {
        if (o.mailTo.empty()) {
            pdf(o.criterios, o.pdf);
        } else {
            mailPdf(o);
        }
    });
}
