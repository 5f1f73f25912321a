// The criteria of one run of the pallet and production report (DESIGN section 2,
// reports/pallet_production/), as a value: the criteria panel of TF_RPalletProducao fills it from
// its controls, the command-line tool from its options, and both bind it to the report statement
// through the same parameter list, so the window and the headless report cannot differ.
#pragma once

#include <QDate>
#include <QString>
#include <variant>
#include <vector>

namespace pallet_production {

// A date range behind its check box. A date left empty in its field is an invalid QDate: the
// range is open on that side.
struct DateRange {
    bool enabled = false;
    QDate start;
    QDate end;
};

enum class DateKind : unsigned char {
    Producao,   // "Produção": the production date printed on the box label
    Embalagem,  // "Embalagem": the date and time the box label was generated
};

// Every value as the panel holds it; the defaults are the panel's initial state with every
// criterion off (0, "0" and the placeholders that mean all).
struct ReportCriterios {
    double empresa = 0;  // key of the company list; 0 = every company
    double camara = 0;
    double pallet = 0;
    double endereco = 0;  // search code of the address, or its identifier
    double ordemProducao = 0;
    double destino = 0;  // country code
    QString produto = QStringLiteral("0");
    QString etiqueta = QStringLiteral("0");
    bool mix = false;  // cbMix
    QString mixCode = QStringLiteral("0");
    QString mixDescription = QStringLiteral("<Todos>");
    bool camaraChecked = false;  // cbCamara, cbPallet, cbProduto: they decide the footers
    bool palletChecked = false;
    bool produtoChecked = false;
    DateRange dataProducao;
    DateKind dateKind = DateKind::Producao;
    DateRange dataAlocacao;
    DateRange dataAbate;
    bool dataBaseChecked = false;  // ckbDataBase
    QDate dataBase;
    bool exibirDataEmbalagem = true;  // cbExibirDataEmb
    bool validaPalletizacao = false;
    bool sintetico = false;  // rgTipoImpressao: "Sintético"
};

// One named parameter of the report statement and its value: a floating-point number, an
// integer, a text or a date (bound at midnight).
struct Parameter {
    QString name;
    std::variant<double, qint64, QString, QDate> value;
    bool operator==(const Parameter&) const = default;
};

// The bounds bound for the open side of a range: a range without a start runs from the earliest
// date a DATE column holds, one without an end up to the latest, so one date is enough to run.
QDate earliestDate();
QDate latestDate();

// The "S"/"N" flags of the production-date criterion: {data_producao, data_etiqueta}.
struct DateFlags {
    QString dataProducao;
    QString dataEtiqueta;
};
DateFlags dateFlags(const ReportCriterios& c);

// The mix code as the run uses it: the text, or "0" when it is empty.
QString effectiveMix(const ReportCriterios& c);

// The mix line of the report header (cabecalho_mix): "Todos" while the mix box is off, as every
// other criterion that is off reads; otherwise the mix code, " - " and its description.
QString mixHeader(const ReportCriterios& c);

// The 22 parameters of both report statements, in binding order. `today` is the local date that
// DATA_BASE takes when the reference date is off.
std::vector<Parameter> reportParameters(const ReportCriterios& c, const QDate& today);

// A number typed in the local number format; std::runtime_error naming the text otherwise.
double localNumber(const QString& text);

}  // namespace pallet_production
