// The statements of the report's criteria lookups (DESIGN section 2): what each search button
// offers, narrowed by the criteria already chosen (the chamber narrows pallets and addresses, the
// product and the company narrow production orders, the production order and the company narrow
// products). The first column is the code returned, the second the description searched first.
// Values enter a statement only as numbers in their shortest decimal form or, for the product
// code, inside a literal with its quotes doubled: nothing typed can change what it selects.
#pragma once

#include <QString>

namespace pallet_production {

// The search operators the lookups open on, by their position in the dialog's list.
constexpr int kOperatorStartingWith = 1;
constexpr int kOperatorContaining = 3;

QString camaraLookup();
// Every pallet, or those of the chamber when it is not 0.
QString palletLookup(double camara);
// Every address, or those of the chamber when it is not 0; by identifier.
QString enderecoLookup(double camara);
// The production orders, of the product (trimmed code, "0" for any) and company (0 for any).
QString ordemProducaoLookup(const QString& produto, double empresa);
// The products that occur in a production order, of the order and company (0 for any).
QString produtoLookup(double ordemProducao, double empresa);
QString mixLookup();
// The countries that are the destination of a sales order, by name.
QString destinoLookup();

}  // namespace pallet_production
