// Random criteria of the pallet and production report, as its run binds them (codes as floats,
// texts, dates), drawn from the codes of a host database: shared by the tests that compare the
// report statements with other statements or with the other backend.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/db/params.h"
#include "platform/db/session.h"

namespace dbtest {

struct RandomCriterios {
    double empresa = 0, camara = 0, pallet = 0, endereco = 0, ordem = 0, pais = 0, valida = 0;
    std::string produto = "0", caixa = "0", producao = "N", etiqueta = "N", alocacao = "N",
                abate = "N";
    int dataBase = 0;
    db::DateTime ini{2024, 5, 1}, fim{2024, 5, 31}, alocIni{2024, 5, 1}, alocFim{2024, 6, 28};
    db::DateTime abateIni{2024, 4, 1}, abateFim{2024, 6, 28}, base{2024, 6, 1};
};

// The 22 parameters of both statements for these criteria.
db::Params reportParams(const RandomCriterios& c);

// The codes criteria are drawn from, read once from a host database.
class CriteriosPool {
  public:
    explicit CriteriosPool(db::Session& session);
    // A combination: each criterion on now and then, a date range most of the time.
    RandomCriterios draw(std::mt19937& rng) const;

  private:
    std::vector<db::Value> empresas_, camaras_, pallets_, enderecos_, ordens_, paises_, produtos_,
        caixas_;
};

}  // namespace dbtest
