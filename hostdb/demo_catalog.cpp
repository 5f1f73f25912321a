// The fixed reference data of the demo plant. Part of hostdb (DESIGN section 3).
#include "hostdb/demo_catalog.h"

namespace hostdb::demo {
namespace {

// Codes have to run from 1 without gaps, because the generator sizes its sales order lists as the
// row count plus one and indexes them by code. A row without a logo gets no sales orders, and a
// nullptr layout writes no morva_pcp.parametros row. The first row is also what the generator's
// lookup returns for an unknown code.
constexpr Empresa kEmpresas[] = {
    {1, "Frigorífico Morva Ltda", true, {0, 51, 128}, 3412, "EEE.SSSSS.AAMMDD", true, 10},
    {2,
     "Morva Alimentos S.A. - Filial Chapecó",
     true,
     {160, 20, 30},
     2518,
     "SSSSS/EEE/DDMMAAAA",
     true,
     20},
    {3, "Morva Carnes do Sul Ltda", true, {0, 110, 60}, 4267, nullptr, true, 30},
    {4, "Morva Comercial Exportadora Ltda", false, {0, 0, 0}, 0, nullptr, false, 40},
};

// The generator draws a number below the sum of the weights, 97 here, and subtracts weights down
// the table until the draw fits: 0 to 29 gives Brasil, 30 to 49 China, 50 to 59 Hong Kong. A zero
// weight can't match.
constexpr Pais kPaises[] = {
    {1, 1058, "Brasil", 30},
    {2, 1600, "China", 20},
    {3, 3514, "Hong Kong", 10},
    {4, 531, "Arábia Saudita", 8},
    {5, 2445, "Emirados Árabes Unidos", 6},
    {6, 1589, "Chile", 7},
    {7, 3999, "Japão", 5},
    {8, 6769, "Rússia", 4},
    {9, 2402, "Egito", 4},
    {10, 7560, "África do Sul", 3},
    {11, 2496, "Espanha", 0},
    {12, 5860, "Paraguai", 0},
};

// The generator tests for code 99 literally when it places some pallets and boxes, so renumbering
// that row means changing it there too. Company 0 is stored as NULL.
constexpr Almoxarifado kAlmoxarifados[] = {
    {10, "Almoxarifado de Produto Acabado - Matriz", 1},
    {20, "Almoxarifado de Produto Acabado - Chapecó", 2},
    {30, "Almoxarifado de Produto Acabado - Sul", 3},
    {40, "Almoxarifado de Exportação", 4},
    {99, "Armazém Frigorífico Terceirizado", 0},
};

// The second number, not the id, goes into the address search codes: street A, position 1, level 1
// of the last chamber gives 10 * 10000 + 1000 + 10 + 1 = 101011. Codes must therefore stay
// distinct and at least 1.
constexpr Camara kCamaras[] = {
    {1, 1, "Câmara de Resfriados 01", 10},  {2, 2, "Câmara de Congelados 02", 10},
    {3, 3, "Túnel de Congelamento 03", 10}, {4, 4, "Câmara de Estocagem 04", 20},
    {5, 5, "Câmara de Congelados 05", 20},  {6, 6, "Câmara de Resfriados 06", 30},
    {7, 7, "Câmara Terceirizada 07", 99},   {8, 10, "Antecâmara de Expedição 10", 10},
};

constexpr Linha kLinhas[] = {
    {1, "Cortes Bovinos Resfriados", true}, {2, "Cortes Bovinos Congelados", true},
    {3, "Miúdos Bovinos", false},           {4, "Cortes Suínos", true},
    {5, "Embutidos e Defumados", false},    {6, "Subprodutos", false},
};

// Generated items refer to a product by its position here, while the database rows and the mixes
// use its id. Box weights vary by about 10% around the nominal one, so 18.0 gives roughly 16.2 to
// 19.8 kg. Sausage has four products, which caps its orders at four items where other families
// reach five.
constexpr Produto kProdutos[] = {
    {1, "1001", "Picanha Bovina Resfriada a Vácuo", 1, Beef, 18.0, 0.950, 14},
    {2, "1002", "Contrafilé Bovino Resfriado", 1, Beef, 24.0, 0.980, 6},
    {3, "1003", "Filé Mignon Bovino Resfriado", 1, Beef, 20.0, 0.950, 10},
    {4, "1004", "Alcatra Bovina Resfriada", 1, Beef, 25.0, 0.980, 5},
    {5, "1005", "Maminha Bovina Resfriada", 1, Beef, 18.0, 0.950, 12},
    {6, "1006", "Fraldinha Bovina Resfriada", 1, Beef, 18.0, 0.950, 16},
    {7, "2001", "Acém Bovino Congelado", 2, Beef, 27.0, 1.050, 4},
    {8, "2002", "Paleta Bovina Congelada", 2, Beef, 27.0, 1.050, 4},
    {9, "2003", "Costela Bovina Congelada", 2, Beef, 25.0, 1.100, 3},
    {10, "2004", "Músculo Bovino Congelado", 2, Beef, 26.0, 1.050, 6},
    {11, "2005", "Patinho Bovino Congelado", 2, Beef, 26.0, 1.050, 4},
    {12, "2006", "Cupim Bovino Congelado", 2, Beef, 22.0, 1.000, 8},
    {13, "3001", "Fígado Bovino Congelado", 3, Offal, 20.0, 0.900, 4},
    {14, "3002", "Coração Bovino Congelado", 3, Offal, 20.0, 0.900, 10},
    {15, "3003", "Língua Bovina Congelada", 3, Offal, 18.0, 0.900, 12},
    {16, "3004", "Rabada Bovina Congelada", 3, Offal, 15.0, 0.850, 8},
    {17, "3005", "Bucho Bovino Branqueado", 3, Offal, 20.0, 0.900, 6},
    {18, "3006", "Mocotó Bovino Congelado", 0, Offal, 20.0, 0.900, 20},
    {19, "4001", "Pernil Suíno sem Osso Congelado", 4, Pork, 24.0, 1.000, 4},
    {20, "4002", "Lombo Suíno Congelado", 4, Pork, 20.0, 0.950, 6},
    {21, "4003", "Costela Suína Congelada", 4, Pork, 18.0, 0.950, 8},
    {22, "4004", "Paleta Suína com Osso", 4, Pork, 25.0, 1.000, 4},
    {23, "4005", "Barriga Suína Congelada", 4, Pork, 22.0, 1.000, 5},
    {24, "4006", "Pé Suíno Salgado", 0, Pork, 15.0, 0.850, 30},
    {25, "5001", "Linguiça Toscana Resfriada", 5, Sausage, 12.0, 0.700, 24},
    {26, "5002", "Linguiça Calabresa Defumada", 5, Sausage, 10.0, 0.700, 20},
    {27, "5003", "Salsicha Tipo Viena", 5, Sausage, 12.0, 0.700, 40},
    {28, "5004", "Bacon em Manta Defumado", 5, Sausage, 14.0, 0.800, 6},
    {29, "6001", "Sebo Bovino Industrial", 6, Offal, 25.0, 0.600, 1},
    {30, "90", "Aparas Bovinas Congeladas", 0, Beef, 25.0, 1.000, 1},
    {31, "9", "Carne Industrial Bovina Congelada", 2, Beef, 27.0, 1.050, 1},
    {32, "10", "Carne Industrial Suína Congelada", 4, Pork, 27.0, 1.050, 1},
    {33, "7001", "Kit Churrasco Bovino Premium", 1, Beef, 10.0, 0.800, 5},
    {34, "7002", "Medalhão de Filé Mignon Temperado", 1, Beef, 8.0, 0.700, 16},
};

// These lists hold product ids, not positions, and may cross families: 25 is a sausage among beef
// cuts. A product may also sit in several mixes, as 1 does.
constexpr int kMixChurrasco[] = {1, 5, 6, 33, 9, 25};
constexpr int kMixChina[] = {13, 14, 15, 16, 17, 18, 24};
constexpr int kMixSuinos[] = {19, 20, 21, 22, 23, 32};
constexpr int kMixNobres[] = {1, 2, 3, 4, 34};

// Each span points into an array above, so those arrays need static storage. The empty span yields
// a mix row with no item rows.
constexpr Mix kMixes[] = {
    {1, "Mix Churrasco", kMixChurrasco},
    {2, "Mix Exportação China - Miúdos", kMixChina},
    {3, "Mix Suínos", kMixSuinos},
    {4, "Mix Cortes Nobres", kMixNobres},
    {5, "Mix em Cadastro (sem produtos)", {}},
};

// Each company named here needs sales orders, since an item picks from its company's list even
// when it ends up stored without one. Six rows make six orders a day, so order 7, the first stored
// without a line, is the first row's on day two.
constexpr LinhaProducao kLinhasProducao[] = {
    {1, "Desossa Bovinos 1", 1, Beef},        {2, "Desossa Bovinos 2", 1, Beef},
    {3, "Miúdos Bovinos", 1, Offal},          {4, "Abate e Desossa Suínos", 2, Pork},
    {5, "Embutidos e Defumados", 2, Sausage}, {6, "Desossa Bovinos Sul", 3, Beef},
};

constexpr const char* kOperators[] = {"JSILVA", "MSOUZA", "APEREIRA", "RCOSTA", "LFERREIRA"};

// The generator picks a customer by (country id - 1) % 10, so the order follows the ids in
// kPaises: China, id 2, gets the second name.
constexpr const char* kCustomers[] = {"Supermercados Bom Preço Ltda", "Shanghai Meat Import Co.",
                                      "Hong Kong Fresh Foods Ltd",    "Al Watania Trading",
                                      "Gulf Food Distribution LLC",   "Distribuidora Andina S.A.",
                                      "Tokyo Meat Service",           "Atacadão do Sul Ltda",
                                      "Cairo Food Industries",        "Cape Town Meat Traders"};

}  // namespace

// The span views a constant with static storage, so callers may keep it, and its size follows the
// table.
std::span<const Empresa> empresas() {
    return kEmpresas;
}
std::span<const Pais> paises() {
    return kPaises;
}
std::span<const Almoxarifado> almoxarifados() {
    return kAlmoxarifados;
}
std::span<const Camara> camaras() {
    return kCamaras;
}
std::span<const Linha> linhas() {
    return kLinhas;
}
std::span<const Produto> produtos() {
    return kProdutos;
}
std::span<const Mix> mixes() {
    return kMixes;
}
std::span<const LinhaProducao> linhasProducao() {
    return kLinhasProducao;
}
// Addressed pallets take the name at pallet id modulo the size, so the list can't be empty.
std::span<const char* const> operators() {
    return kOperators;
}
std::span<const char* const> customers() {
    return kCustomers;
}

}  // namespace hostdb::demo
