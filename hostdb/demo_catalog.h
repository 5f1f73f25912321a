// The fixed reference data of the demo plant: companies, countries, chambers, warehouses,
// product lines, products, mixes and production lines. The generator (demo_data.cpp) adds the
// addresses, orders, pallets and boxes around them. Part of hostdb (DESIGN section 3).
#pragma once

#include <span>

#include "hostdb/bitmap.h"

namespace hostdb::demo {

struct Empresa {
    int code;
    const char* name;
    bool logo;                          // a logo bitmap is stored
    Rgb ink;                            // the logo's colour
    int sif;                            // inspection (SIF) code of its establishment
    const char* rastreabilidadeLayout;  // nullptr: the default layout
    bool permitted;                     // the demo user may see it
    int almoxarifado;                   // warehouse of its production
};

struct Pais {
    int id, code;
    const char* name;
    int weight;  // share of the sales orders; 0: never a destination
};

struct Camara {
    int id, code;
    const char* name;
    int almoxarifado;
};

struct Almoxarifado {
    int code;
    const char* name;
    int empresa;  // 0: a warehouse of no company
};

struct Linha {
    int id;
    const char* name;
    bool validatesPalletisation;
};

// Product families: a production line makes the products of one family.
enum Family { Beef, Offal, Pork, Sausage };

struct Produto {
    int id;
    const char* code;
    const char* name;
    int linha;  // 0: no product line
    Family family;
    double weight;  // nominal net weight of a box, kg
    double tare;    // box and packing, kg
    int pieces;     // pieces in a box
};

struct Mix {
    int id;
    const char* name;
    std::span<const int> produtos;
};

struct LinhaProducao {
    int id;
    const char* name;
    int empresa;
    Family family;
};

std::span<const Empresa> empresas();
std::span<const Pais> paises();
std::span<const Almoxarifado> almoxarifados();
std::span<const Camara> camaras();
std::span<const Linha> linhas();
std::span<const Produto> produtos();
std::span<const Mix> mixes();
std::span<const LinhaProducao> linhasProducao();
// People who allocate pallets.
std::span<const char* const> operators();
// Customers of the sales orders.
std::span<const char* const> customers();

}  // namespace hostdb::demo
