// The demo database generator. It plans the plant's history day by day (production orders and
// their items, boxes packed into pallet loads), decides which loads are still in stock (the
// newest, up to the stock fraction), then writes everything to a sink (demo_sink.h): here a
// SQLite file, in one transaction with prepared statements, the indexes built after the bulk
// insert. Part of hostdb (DESIGN section 3).
//
// Awkward cases, placed on purpose and in fixed proportions so that every demo database of a few
// thousand boxes has them: boxes without pallet (loose loads), empty pallets, shipped and
// cancelled boxes, boxes being loaded (exit date set, not yet shipped), pallets without chamber or
// address, items without sales order, items with and without a stored traceability code (and
// codes of another form), boxes without production order or item, products without line,
// addresses with and without search code, a warehouse of no company, a country without orders.
#include "hostdb/demo_data.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "hostdb/calendar.h"
#include "hostdb/demo_catalog.h"
#include "hostdb/demo_sink.h"
#include "hostdb/random.h"
#include "hostdb/rastreabilidade.h"
#include "hostdb/schema.h"
#include "platform/db/error.h"
#include "platform/db/sqlite/handle.h"
#include "platform/db/unicode.h"

namespace hostdb {

using db::sqlite::exec;
using db::sqlite::Statement;
using db::sqlite::Transaction;

namespace {

using demo::Family;

constexpr int kLastDay[] = {2024, 6, 28};  // kDemoLastDay
constexpr int kCaixasPerDay = 5000;
constexpr int kMinDays = 20, kMaxDays = 400;
// One load in this many is packed without a pallet; one pallet in this many stays empty.
constexpr int kLooseEvery = 23, kEmptyPalletEvery = 150;

// The SQLite file's rows: one prepared INSERT of all the columns per table.
class StatementRows : public DemoRowWriter {
  public:
    StatementRows(sqlite3* db, const std::string& table, int columns)
        : insert_(db, insertSql(table, columns)) {}
    void bind(int i, std::int64_t v) override { insert_.bind(i, v); }
    void bind(int i, double v) override { insert_.bind(i, v); }
    void bind(int i, std::string_view v) override { insert_.bind(i, v); }
    void bind(int i, const db::Blob& v) override { insert_.bind(i, v); }
    void bindNull(int i) override { insert_.bindNull(i); }
    void run() override { insert_.run(); }

  private:
    static std::string insertSql(const std::string& table, int columns) {
        std::string sql = "INSERT INTO \"" + table + "\" VALUES (?";
        for (int i = 1; i < columns; ++i) sql += ", ?";
        return sql + ")";
    }
    Statement insert_;
};

class SqliteSink : public DemoSink {
  public:
    explicit SqliteSink(sqlite3* db) : db_(db) {}
    void createTables() override { hostdb::createTables(db_); }
    DemoRows rows(const std::string& table, int columns) override {
        return DemoRows(std::make_unique<StatementRows>(db_, table, columns));
    }
    void finish() override { createIndexes(db_); }

  private:
    sqlite3* db_;
};

double roundTo3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

struct Item {
    std::int64_t id, ordemProducao;
    int produto;        // index into demo::produtos()
    int empresa;        // the order's company
    int linhaProducao;  // production line id; 0 none
};

// Boxes of one item made on one day, packed on one pallet or loose.
struct Load {
    std::size_t item;
    std::int64_t day;
    std::int64_t pallet;  // 0: loose boxes without pallet
    int caixas;
    bool stock = false;
};

class Generator {
  public:
    Generator(DemoSink& sink, const DemoOptions& options)
        : sink_(sink), options_(options), random_(options.seed) {
        const std::int64_t days = (options.caixas + kCaixasPerDay - 1) / kCaixasPerDay;
        days_ = std::clamp<std::int64_t>(days, kMinDays, kMaxDays);
        lastDay_ = daysFromCivil(kLastDay[0], kLastDay[1], kLastDay[2]);
        firstDay_ = lastDay_ - days_ + 1;
    }

    void run() {
        sink_.createTables();
        empresas();
        referenceRows();
        enderecos();
        ordensVenda();
        ordensProducao();
        planLoads();
        decideStock();
        pallets();
        caixas();
        sink_.finish();
    }

  private:
    std::int64_t at(std::int64_t day, std::int64_t secondOfDay = 0) const {
        return day * kSecondsPerDay + secondOfDay;
    }
    std::string date(std::int64_t day, std::int64_t secondOfDay = 0) const {
        return canonicalDate(at(day, secondOfDay));
    }
    // A uniform index below n (n > 0).
    std::size_t pick(std::size_t n) {
        return static_cast<std::size_t>(random_.below(static_cast<std::int64_t>(n)));
    }
    const demo::Empresa& empresa(int code) const {
        for (const auto& c : demo::empresas())
            if (c.code == code) return c;
        return demo::empresas().front();
    }

    void empresas();
    void referenceRows();
    void enderecos();
    void ordensVenda();
    void ordensProducao();
    void itemRow(DemoRows& insert, std::int64_t ordemProducao,
                 const demo::LinhaProducao& linhaProducao, int produto, std::int64_t day);
    void planLoads();
    void decideStock();
    void pallets();
    void palletRow(DemoRows& insert, std::int64_t id, const Load* load);
    void caixas();
    void caixaRow(DemoRows& insert, const Load& load, std::int64_t& sequence);
    void caixaDates(DemoRows& insert, const Load& load, std::int64_t id, bool withoutAbate);

    DemoSink& sink_;
    DemoOptions options_;
    Random random_;
    std::int64_t days_, firstDay_, lastDay_;
    std::vector<std::vector<std::int64_t>> enderecosByCamara_;     // by chamber index
    std::vector<std::int64_t> docks_;                              // addresses without chamber
    std::vector<std::vector<std::int64_t>> ordensVendaOfEmpresa_;  // sales orders, by company code
    std::vector<Item> items_;
    std::vector<std::vector<std::size_t>> itemsOfDay_;
    std::vector<Load> loads_;
    std::int64_t pallets_ = 0, nextCaixa_ = 1;
};

void Generator::empresas() {
    DemoRows empresa = sink_.rows("morva_fis.empresa", 3);
    DemoRows permitted = sink_.rows("morva.usuario_empresa", 2);
    DemoRows layout = sink_.rows("morva_pcp.parametros", 2);
    const std::string user = db::upperAscii(options_.user);
    for (const auto& c : demo::empresas()) {
        empresa.bind(1, c.code).bind(2, c.name);
        empresa.bindIf(3, c.logo, logoBitmap(96, 48, c.ink, c.code));
        empresa.run();
        if (c.permitted) permitted.bind(1, user).bind(2, c.code).run();
        if (c.rastreabilidadeLayout) layout.bind(1, c.code).bind(2, c.rastreabilidadeLayout).run();
    }
}

void Generator::referenceRows() {
    DemoRows pais = sink_.rows("morva_fis.pais", 3);
    for (const auto& c : demo::paises()) pais.bind(1, c.id).bind(2, c.code).bind(3, c.name).run();
    DemoRows almox = sink_.rows("morva_mat.almoxarifado", 3);
    for (const auto& w : demo::almoxarifados()) {
        almox.bind(1, w.code).bind(2, w.name);
        almox.bindIf(3, w.empresa != 0, w.empresa);
        almox.run();
    }
    DemoRows camara = sink_.rows("morva_mat.camara", 3);
    for (const auto& c : demo::camaras())
        camara.bind(1, c.id).bind(2, c.code).bind(3, c.name).run();
    DemoRows linha = sink_.rows("morva_ven.linha", 3);
    for (const auto& l : demo::linhas())
        linha.bind(1, l.id).bind(2, l.name).bind(3, l.validatesPalletisation ? 1 : 0).run();
    DemoRows produto = sink_.rows("morva_ven.produto", 4);
    for (const auto& p : demo::produtos()) {
        produto.bind(1, p.id).bind(2, p.code).bind(3, p.name);
        produto.bindIf(4, p.linha != 0, p.linha);
        produto.run();
    }
    DemoRows mix = sink_.rows("morva_ven.produto_mix", 2);
    DemoRows mixItem = sink_.rows("morva_ven.produto_mix_item", 2);
    for (const auto& m : demo::mixes()) {
        mix.bind(1, m.id).bind(2, m.name).run();
        for (int p : m.produtos) mixItem.bind(1, m.id).bind(2, p).run();
    }
    DemoRows linhaProducao = sink_.rows("morva_pcp.linha_producao", 3);
    for (const auto& l : demo::linhasProducao())
        linhaProducao.bind(1, l.id).bind(2, l.name).bind(3, l.empresa).run();
}

// Each chamber has streets A to D, ten positions and two levels; streets A to C carry a search
// code (chamber, street, position, level: 10000 and above, never an address identifier), street D
// has none. Four loading docks belong to no chamber.
void Generator::enderecos() {
    DemoRows insert = sink_.rows("morva_mat.endereco_almoxarifado", 5);
    std::int64_t id = 0;
    for (const auto& camara : demo::camaras()) {
        auto& list = enderecosByCamara_.emplace_back();
        for (int street = 0; street < 4; ++street) {
            for (int position = 1; position <= 10; ++position) {
                for (int level = 1; level <= 2; ++level) {
                    const std::string name = std::string(camara.name) + " - Rua " +
                                             static_cast<char>('A' + street) + " - Posição " +
                                             std::to_string(position) + " - Nível " +
                                             std::to_string(level);
                    insert.bind(1, ++id);
                    if (street < 3)
                        insert.bind(
                            2, camara.code * 10000 + (street + 1) * 1000 + position * 10 + level);
                    else
                        insert.bindNull(2);
                    insert.bind(3, name).bind(4, camara.id).bind(5, camara.almoxarifado).run();
                    list.push_back(id);
                }
            }
        }
    }
    for (int dock = 1; dock <= 4; ++dock) {
        insert.bind(1, ++id).bindNull(2).bind(3, "Doca de Expedição " + std::to_string(dock));
        insert.bindNull(4).bind(5, empresa(1).almoxarifado).run();
        docks_.push_back(id);
    }
}

void Generator::ordensVenda() {
    DemoRows insert = sink_.rows("morva_ven.ordem_venda", 5);
    int totalWeight = 0;
    for (const auto& c : demo::paises()) totalWeight += c.weight;
    ordensVendaOfEmpresa_.resize(demo::empresas().size() + 1);
    std::int64_t id = 0;
    const std::int64_t perEmpresa = std::max<std::int64_t>(8, days_ / 2);
    for (const auto& c : demo::empresas()) {
        if (!c.logo) continue;  // the trading company sells nothing of its own
        for (std::int64_t n = 0; n < perEmpresa; ++n) {
            std::int64_t pick = random_.below(totalWeight);
            const demo::Pais* pais = &demo::paises().front();
            for (const auto& k : demo::paises()) {
                if (pick < k.weight) {
                    pais = &k;
                    break;
                }
                pick -= k.weight;
            }
            insert.bind(1, ++id).bind(2, c.code).bind(
                3, date(firstDay_ - 10 + random_.below(days_ + 10)));
            insert.bind(4, demo::customers()[static_cast<std::size_t>(pais->id - 1) %
                                             demo::customers().size()]);
            insert.bindIf(5, n % 17 != 5, pais->id);  // an order without destination yet
            insert.run();
            ordensVendaOfEmpresa_[static_cast<std::size_t>(c.code)].push_back(id);
        }
    }
}

// One production order a day per production line, with two to five products of the line's family.
void Generator::ordensProducao() {
    DemoRows ordemProducao = sink_.rows("morva_pcp.tabela_pcp", 5);
    DemoRows item = sink_.rows("morva_pcp.item_tabela_pcp", 6);
    std::int64_t ordemProducaoId = 0;
    itemsOfDay_.resize(static_cast<std::size_t>(days_));
    for (std::int64_t day = firstDay_; day <= lastDay_; ++day) {
        for (const auto& linhaProducao : demo::linhasProducao()) {
            ++ordemProducaoId;
            ordemProducao.bind(1, ordemProducaoId)
                .bind(2, "OP " + std::to_string(ordemProducaoId) + " - " + linhaProducao.name);
            ordemProducao.bind(3, linhaProducao.empresa)
                .bindIf(4, ordemProducaoId % 41 != 7, linhaProducao.id)
                .bind(5, date(day))
                .run();
            std::vector<int> family;
            for (std::size_t p = 0; p < demo::produtos().size(); ++p)
                if (demo::produtos()[p].family == linhaProducao.family)
                    family.push_back(static_cast<int>(p));
            const auto count = std::min<std::size_t>(family.size(), 2 + pick(4));
            for (std::size_t k = 0; k < count; ++k) {
                std::swap(family[k], family[k + pick(family.size() - k)]);
                itemRow(item, ordemProducaoId, linhaProducao, family[k], day);
            }
        }
    }
}

// An item: most have a sales order of the company and the company itself; some carry a stored
// traceability code (slaughter the day before) or a supplier's code of another form.
void Generator::itemRow(DemoRows& insert, std::int64_t ordemProducao,
                        const demo::LinhaProducao& linhaProducao, int produto, std::int64_t day) {
    const auto& p = demo::produtos()[static_cast<std::size_t>(produto)];
    const auto& ordensVenda =
        ordensVendaOfEmpresa_[static_cast<std::size_t>(linhaProducao.empresa)];
    const std::int64_t id = static_cast<std::int64_t>(items_.size()) + 1;
    insert.bind(1, id).bind(2, ordemProducao).bind(3, p.id);
    const bool forStock = random_.chance(0.3);
    insert.bindIf(4, !forStock, ordensVenda[pick(ordensVenda.size())]);
    const double rastreabilidade = random_.unit();
    if (rastreabilidade < 0.15 && p.family != Family::Sausage) {
        const Rastreabilidade code{linhaProducao.empresa, empresa(linhaProducao.empresa).sif,
                                   dateTimeOf(at(day - 1))};
        insert.bind(5, *storedRastreabilidade(code));
    } else {
        insert.bindIf(5, rastreabilidade < 0.18, "LT-" + std::to_string(id) + "/EXT");
    }
    insert.bindIf(6, !random_.chance(0.25), linhaProducao.empresa).run();
    const bool withoutLinhaProducao = ordemProducao % 41 == 7;
    items_.push_back({id, ordemProducao, produto, linhaProducao.empresa,
                      withoutLinhaProducao ? 0 : linhaProducao.id});
    itemsOfDay_[static_cast<std::size_t>(day - firstDay_)].push_back(items_.size() - 1);
}

// The boxes of each day are shared among that day's items; an item's boxes fill pallets of 32 to
// 60 boxes, and one load in kLooseEvery is a handful of boxes packed without a pallet.
void Generator::planLoads() {
    std::int64_t loadCount = 0;
    for (std::int64_t d = 0; d < days_; ++d) {
        const auto& items = itemsOfDay_[static_cast<std::size_t>(d)];
        std::int64_t caixas = options_.caixas * (d + 1) / days_ - options_.caixas * d / days_;
        for (std::size_t k = 0; k < items.size() && caixas > 0; ++k) {
            const auto left = static_cast<std::int64_t>(items.size() - k);
            std::int64_t share =
                left == 1 ? caixas : std::min(caixas, random_.between(1, 2 * caixas / left + 1));
            caixas -= share;
            while (share > 0) {
                const bool loose = ++loadCount % kLooseEvery == 11;
                const int size = static_cast<int>(std::min<std::int64_t>(
                    share, loose ? random_.between(1, 12) : random_.between(32, 60)));
                loads_.push_back({items[k], firstDay_ + d, loose ? 0 : ++pallets_, size});
                share -= size;
            }
        }
    }
}

// The newest loads are in stock, up to the stock fraction of the boxes; the older ones shipped.
void Generator::decideStock() {
    auto stock = static_cast<std::int64_t>(
        std::llround(options_.stockFraction * static_cast<double>(options_.caixas)));
    for (auto it = loads_.rbegin(); it != loads_.rend() && stock > 0; ++it) {
        it->stock = true;
        stock -= it->caixas;
    }
}

void Generator::pallets() {
    DemoRows insert = sink_.rows("morva_pcp.pallet", 6);
    for (const auto& load : loads_)
        if (load.pallet) palletRow(insert, load.pallet, &load);
    const std::int64_t empty = std::max<std::int64_t>(4, pallets_ / kEmptyPalletEvery);
    for (std::int64_t n = 0; n < empty; ++n) palletRow(insert, ++pallets_, nullptr);
}

// A pallet lies in a chamber of its company's warehouse (one in twenty in the third-party
// chamber), at an address of that chamber; some have no address yet, some not even a chamber
// (waiting at a dock or just made). `load` is null for an empty pallet.
void Generator::palletRow(DemoRows& insert, std::int64_t id, const Load* load) {
    const int empresaCode = load ? items_[load->item].empresa : 1 + static_cast<int>(id % 3);
    const int almoxarifado = empresa(empresaCode).almoxarifado;
    std::vector<std::size_t> candidates;
    for (std::size_t c = 0; c < demo::camaras().size(); ++c)
        if (demo::camaras()[c].almoxarifado == almoxarifado ||
            (id % 20 == 3 && demo::camaras()[c].almoxarifado == 99))
            candidates.push_back(c);
    // Kind 0: no chamber, at a dock; 1: no chamber and no address; 2 and 3: no address.
    const std::int64_t kind = id % 31;
    insert.bind(1, id);
    std::int64_t endereco = 0;
    if (kind <= 1 || candidates.empty()) {
        insert.bindNull(2);
        if (kind == 0) endereco = docks_[static_cast<std::size_t>(id) % docks_.size()];
    } else {
        const std::size_t camara = candidates[pick(candidates.size())];
        insert.bind(2, demo::camaras()[camara].id);
        const auto& list = enderecosByCamara_[camara];
        if (kind > 3) endereco = list[pick(list.size())];
    }
    const std::int64_t day = load ? load->day : lastDay_ - random_.below(5);
    if (endereco) {
        insert.bind(3, endereco).bind(4, date(day, random_.between(8 * 3600, 23 * 3600)));
        insert.bind(5, demo::operators()[static_cast<std::size_t>(id) % demo::operators().size()]);
    } else {
        insert.bindNull(3).bindNull(4).bindNull(5);
    }
    // The product of its boxes (one pallet in ten is mixed and has none); every other empty
    // pallet has one.
    const auto produto = load ? static_cast<std::size_t>(items_[load->item].produto)
                              : static_cast<std::size_t>(id) % demo::produtos().size();
    const bool withProduto = load ? id % 10 != 4 : id % 2 == 0;
    insert.bindIf(6, withProduto, demo::produtos()[produto].id).run();
}

void Generator::caixas() {
    DemoRows insert = sink_.rows("morva_pcp.lote_entrada", 19);
    std::int64_t currentDay = -1, sequence = 0;
    for (const auto& load : loads_) {
        if (load.day != currentDay) currentDay = load.day, sequence = 0;
        for (int b = 0; b < load.caixas; ++b) caixaRow(insert, load, sequence);
    }
}

// One box: its label number is the company, the day (YYMMDD) and the day's sequence.
void Generator::caixaRow(DemoRows& insert, const Load& load, std::int64_t& sequence) {
    const Item& item = items_[load.item];
    const demo::Produto& produto = demo::produtos()[static_cast<std::size_t>(item.produto)];
    const demo::Empresa& owner = empresa(item.empresa);
    const std::int64_t id = nextCaixa_++;
    const db::DateTime day = dateTimeOf(at(load.day));
    char number[32];
    std::snprintf(number, sizeof number, "%d%02d%02d%02d%06lld", item.empresa, day.year % 100,
                  day.month, day.day, static_cast<long long>(++sequence));
    const bool withoutOrdemProducao = id % 331 == 17, withoutItem = id % 509 == 40;
    insert.bind(1, id).bind(2, number).bind(3, produto.id);
    insert.bindIf(4, load.pallet != 0, load.pallet);
    insert.bindIf(5, !withoutOrdemProducao, item.ordemProducao);
    insert.bindIf(6, !(withoutOrdemProducao || withoutItem), item.id);
    insert.bindIf(7, item.linhaProducao != 0 && id % 97 != 3, item.linhaProducao);
    insert.bindIf(8, id % 307 != 9, id % 53 == 1 ? 99 : owner.almoxarifado);
    insert.bind(9, static_cast<double>(produto.pieces));
    insert.bind(10, roundTo3(produto.weight * (0.9 + 0.2 * random_.unit())));
    insert.bind(11, roundTo3(produto.tare + 0.05 * random_.unit()));
    insert.bindIf(12, id % 113 != 8, owner.sif);
    caixaDates(insert, load, id, produto.family == Family::Sausage);
    insert.run();
}

// A box's dates and movement. Most production dates are the day itself, as the label prints it;
// some carry the scale's time of day, a few are missing (the printing date stands in). Shipped
// boxes left 2 to 35 days after production; a few boxes in stock are being loaded (exit date set,
// not shipped yet); one in 199 was cancelled.
void Generator::caixaDates(DemoRows& insert, const Load& load, std::int64_t id, bool withoutAbate) {
    const std::int64_t printed = at(load.day, random_.between(5 * 3600 + 1800, 22 * 3600 + 1800));
    const std::int64_t kind = id % 100;  // 0-2: no production date; 3-11: with a time of day
    insert.bindIf(13, kind >= 3, canonicalDate(kind < 12 ? printed : at(load.day)));
    insert.bind(14, canonicalDate(printed));
    insert.bind(15, canonicalDate(printed + random_.between(0, 120)));
    insert.bindIf(16, !withoutAbate && id % 47 != 5, date(load.day - 1 - id % 2));
    const bool cancelled = id % 199 == 13;
    const bool shipped = !cancelled && (!load.stock || (load.pallet % 20 == 7 && id % 3 == 0));
    const bool loading = !cancelled && !shipped && id % 97 == 50;
    if (shipped) {
        const std::int64_t exitDay = std::min(lastDay_, load.day + random_.between(2, 35));
        insert.bind(17, date(exitDay, random_.between(6 * 3600, 20 * 3600)));
    } else {
        insert.bindIf(17, loading, date(lastDay_, 23 * 3600 + 30 * 60));
    }
    insert.bind(18, shipped ? 1 : 0).bind(19, cancelled ? 1 : 0);
}

// The file being written, removed unless it was renamed into place.
struct PartialFile {
    explicit PartialFile(std::string p) : path(std::move(p)) { std::filesystem::remove(path); }
    ~PartialFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    std::string path;
};

void requireNewFile(const std::string& path, bool overwrite) {
    if (std::filesystem::exists(path) && !overwrite)
        throw db::Error(20903, "o arquivo " + path + " já existe e não será substituído");
}

}  // namespace

void generateDemoData(DemoSink& sink, const DemoOptions& options) {
    Generator(sink, options).run();
}

void generateDemoDatabase(const std::string& path, const DemoOptions& options) {
    if (options.caixas < 0 || !(options.stockFraction >= 0 && options.stockFraction <= 1))
        throw db::Error(20904, "número de caixas ou fração em estoque inválidos");
    requireNewFile(path, options.overwrite);
    const PartialFile partial(path + ".partial");
    {
        // Made with its permissions before anything is written to it (SQLite gives its
        // journals the same).
        const int made =
            ::open(partial.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0 || ::fchmod(made, options.fileMode & 07777) != 0) {
            const std::string why = std::strerror(errno);
            if (made >= 0) ::close(made);
            throw db::Error(20905, "não foi possível criar o arquivo " + partial.path + ": " + why);
        }
        ::close(made);
        const db::sqlite::Connection connection(partial.path,
                                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3* db = connection.get();
        // The file is private until it is renamed: a failure discards it, so no journal is kept.
        exec(db,
             "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -131072;"
             "PRAGMA temp_store = MEMORY");
        Transaction transaction(db);
        SqliteSink sink(db);
        generateDemoData(sink, options);
        transaction.commit();
        exec(db, "PRAGMA journal_mode = WAL");
    }
    requireNewFile(path, options.overwrite);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix);
    std::filesystem::rename(partial.path, path);
}

}  // namespace hostdb
