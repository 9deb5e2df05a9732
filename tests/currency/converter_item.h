// The converter of a Currency menu row as its menu item runs it: the
// questions it asks are checked against that row's declaration.
#pragma once

#include "currency/currency.h"
#include "framework/questions.h"

namespace kestro {

inline void ConverterItem(AppContext& ctx, int row) {
    CalculatorDeclaration declared = ConverterDeclaration(CurrencyOfRow(row));
    declared.command = CurrencyOfRow(row).command;
    BeginTrail(ctx, &declared);
    CurrencyConverter(ctx, row);
}

}  // namespace kestro
