#pragma once
// The worksheet functions by family, each family in a file of its own; the
// one table that names them (English and Spanish) and says how many
// arguments each takes is FormulaFunctions.cpp. Nothing outside the formula
// engine includes this.

#include "platform/excel/FormulaEvaluator.h"

namespace excel::formula {

// ---- helpers shared by the families ---------------------------------------------

// A whole number from an argument, cut toward zero (as the application reads
// counts, positions and digits).
int wholeNumberOf(Evaluator& e, const Node& arg);

namespace fn {

using Function = Val(Evaluator& e, const Node& call);

// FormulaConditional.cpp: conditional counts, sums and averages.
Function countIf, sumIf, averageIf, countIfs, sumIfs, averageIfs;

// FormulaLookup.cpp: look-ups and positions.
Function verticalLookup, horizontalLookup, matchPosition, indexOf, lookupVector, choose, rowOf, rowsOf, columnOf,
    columnsOf;

// FormulaMath.cpp: rounding, multiples, powers and SUMPRODUCT.
Function round, roundUp, roundDown, truncate, ceiling, floor, power, sumProduct;

// FormulaStatistics.cpp: spread, order and SUBTOTAL.
Function standardDeviation, standardDeviationP, variance, varianceP, largest, smallest, rank, mode, median, subtotal;

// FormulaText.cpp: texts.
Function text, valueOf, find, search, substitute, proper, repeat, exact, character, code, trim;

// FormulaDates.cpp: dates and times.
Function date, time, year, month, day, hour, minute, second, weekday, dateDifference, today, now;

}  // namespace fn

}  // namespace excel::formula
