// The lookup dialogs on the demo database (DESIGN section 2, host/).
#include "host/lookup_demo.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <functional>

#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/ui/handlers.h"
#include "session/database.h"

namespace host {
namespace {

const QString kProdutos = QStringLiteral(
    "select codigo_produto \"Código\", descricao \"Descrição\" from morva_ven.produto "
    "order by codigo_produto");
// The description is put in upper case before the comparison, so letters in the bound :WordSearch
// text match only when they are upper case too.
const QString kProdutosPorPalavra = QStringLiteral(
    "select codigo_produto \"Código\", descricao \"Descrição\" from morva_ven.produto\n"
    "where upper(descricao) like :WordSearch\norder by codigo_produto");
const QString kAlmoxarifados = QStringLiteral(
    "select codigo_almoxarifado \"Código\", descricao \"Descrição\" from morva_mat.almoxarifado "
    "order by codigo_almoxarifado");
// An address counts as active while it holds a pallet.
const QString kEnderecos = QStringLiteral(
    "select 0 sel, e.busca \"Busca\", e.descricao \"Endereço\", "
    "decode((select count(*) from morva_pcp.pallet p "
    "where p.id_endereco_almoxarifado = e.id_endereco_almoxarifado), 0, 0, 1) ativo "
    "from morva_mat.endereco_almoxarifado e order by e.descricao");

// The titles of the columns above, as the lookups show them (lookup/statement_texts.h).
[[maybe_unused]] constexpr const char* kColumnTitles[] = {
    QT_TRANSLATE_NOOP("LookupColumns", "Código"), QT_TRANSLATE_NOOP("LookupColumns", "Descrição"),
    QT_TRANSLATE_NOOP("LookupColumns", "Busca"), QT_TRANSLATE_NOOP("LookupColumns", "Endereço")};

QString nothing() {
    return QCoreApplication::translate("host::LookupDemo", "nada");
}

// Only an invalid variant means that nothing was chosen; a valid but empty value is shown as empty
// text.
QString described(const QVariant& value) {
    return value.isValid() ? value.toString() : nothing();
}

}  // namespace

// The connection is declared before the dialogs, so it is constructed first and destroyed last.
// The constructor's body runs once all members exist, so the session is adopted after the dialogs
// are built. The session belongs to the caller and must outlive this object.
struct LookupDemo::Dialogs {
    explicit Dialogs(db::Session& session) { dataBase.adopt(&session); }
    session::Database dataBase{QStringLiteral("Data_Base")};
    TF_PesquisaGlobal pesquisaGlobal;
    TF_PesquisaGlobal2 pesquisaGlobal2;
    TF_PesquisaGlobal5 pesquisaGlobal5;
    TF_PesquisaGlobal5Report pesquisaGlobal5Report;
};

// The dialogs are built before the menu, so they exist by the time an entry can be triggered. The
// handlers hold this object's address, which is why it can't be copied and must stay alive while
// the menu is in use.
LookupDemo::LookupDemo(QMainWindow& window, db::Session& session)
    : window_(window), dialogs_(std::make_unique<Dialogs>(session)) {
    QMenu* menu =
        window.menuBar()->addMenu(QCoreApplication::translate("host::LookupDemo", "&Pesquisas"));
    const auto entry = [&](const QString& name, const QString& caption,
                           void (LookupDemo::*open)() const) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        // Both captures are by value: open is a parameter of the entry lambda and is gone when the
        // action is triggered.
        ui::bindHandler(action, &QAction::triggered, &window, [this, open] { (this->*open)(); });
    };
    entry(QStringLiteral("actPesquisaGlobal5"),
          QCoreApplication::translate("host::LookupDemo", "Pesquisa de produto"),
          &LookupDemo::openPesquisaGlobal5);
    entry(
        QStringLiteral("actPesquisaGlobal5Report"),
        QCoreApplication::translate("host::LookupDemo", "Pesquisa de endereços (seleção múltipla)"),
        &LookupDemo::openPesquisaGlobal5Report);
    entry(QStringLiteral("actPesquisaGlobal"),
          QCoreApplication::translate("host::LookupDemo", "Pesquisa de produto por palavra"),
          &LookupDemo::openPesquisaGlobal);
    entry(QStringLiteral("actPesquisaGlobal2"),
          QCoreApplication::translate("host::LookupDemo", "Pesquisa de almoxarifado"),
          &LookupDemo::openPesquisaGlobal2);
}

// Defined here, where Dialogs is a complete type, because the unique_ptr's deleter needs its full
// definition.
LookupDemo::~LookupDemo() = default;

void LookupDemo::openPesquisaGlobal5() const {
    show(described(dialogs_->pesquisaGlobal5.Open(kProdutos, 1, 2, 3, pgWordSearch, {})));
}

void LookupDemo::openPesquisaGlobal5Report() const {
    // The dialog instance is reused, so its parameters are assigned again before each opening.
    TF_PesquisaGlobal5Report& d = dialogs_->pesquisaGlobal5Report;
    d.parametrosPesquisa.Sql = kEnderecos;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> chosen = d.Open();
    // No result and an empty list are told apart: the first shows "nada", the second "[]". Two
    // choices A and B show as "[A, B]".
    show(chosen ? QStringLiteral("[%1]").arg(chosen->join(QStringLiteral(", "))) : nothing());
}

void LookupDemo::openPesquisaGlobal() const {
    TF_PesquisaGlobal& d = dialogs_->pesquisaGlobal;
    d.Query.setSql({kProdutosPorPalavra});
    d.ResultField = 1;
    d.WordSearch = true;
    show(described(d.Open()));
}

void LookupDemo::openPesquisaGlobal2() const {
    show(described(dialogs_->pesquisaGlobal2.Open(kAlmoxarifados, 1, 2, 1, pgWordSearch)));
}

void LookupDemo::show(const QString& what) const {
    window_.statusBar()->showMessage(
        QCoreApplication::translate("host::LookupDemo", "Escolhido: %1").arg(what));
}

// Each lookup is pictured once it shows; the multi-selection one with its free addresses too,
// two of them ticked, so that its marks and its red inactive rows show.
bool LookupDemo::saveSnapshots(const QDir& folder) {
    TF_PesquisaGlobal5Report& report = dialogs_->pesquisaGlobal5Report;
    // Runs while the dialog is open. The inactive rows are switched on first, so the row numbers
    // count in the longer list. Rows are numbered from 0, so 1 and 3 tick the second and fourth;
    // the current row moves to 2, between them, leaving both ticked rows clear of the highlight.
    const auto markSome = [&report] {
        report.chkInativos->setChecked(true);
        QAbstractItemModel& rows = *report.cxGrid1->model();
        for (const int row : {1, 3})
            rows.setData(rows.index(row, 0), Qt::Checked, Qt::CheckStateRole);
        report.cxGrid1->setCurrentIndex(rows.index(2, 1));
    };
    struct Snapshot {
        QDialog* dialog;
        std::function<void()> open;
        std::function<void()> prepare;
    };
    // The timers below hold references to these entries, so the array has to last until the loop
    // is done. Each entry opens its dialog through the same method as the menu does.
    const Snapshot lookups[] = {
        {&dialogs_->pesquisaGlobal5, [this] { openPesquisaGlobal5(); }, [] {}},
        {&report, [this] { openPesquisaGlobal5Report(); }, markSome},
        {&dialogs_->pesquisaGlobal, [this] { openPesquisaGlobal(); }, [] {}},
        {&dialogs_->pesquisaGlobal2, [this] { openPesquisaGlobal2(); }, [] {}},
    };
    bool saved = true;
    for (const Snapshot& s : lookups) {
        // The timer must be set before open(), which does not return while the dialog is up. It
        // fires in the dialog's event loop, prepares and pictures it, then rejects it, which lets
        // open() return and the loop reach the next lookup. This is also why capturing locals by
        // reference works here.
        QTimer::singleShot(300, s.dialog, [&s, &folder, &saved] {
            s.prepare();
            const QString name = QStringLiteral("lookup-%1.png").arg(s.dialog->objectName());
            // The grab and save come before && so that one failed picture does not keep the later
            // ones from being taken.
            saved = s.dialog->grab().save(folder.filePath(name)) && saved;
            s.dialog->reject();
        });
        s.open();
    }
    return saved;
}

}  // namespace host
