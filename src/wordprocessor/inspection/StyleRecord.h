#pragma once
// The 49 properties of a style that item 118's opening keeps and its grader
// compares ("Título 2" before and after the candidate's change): which object
// each is read from, and the kind it is kept as. Whole numbers are kept as
// 16-bit integers, rounded half to even (a value outside -32768 to 32767
// raises the overflow error 6), so a kept 14 differs from a current 13.8.

#include "runtime/Variant.h"
#include "wordprocessor/engine/WordState.h"

#include <array>

namespace wordprocessor {

enum class StyleGroup { Font, Paragraph, Style };
enum class KeptAs { Text, Boolean, Integer, Double };

struct StyleProperty {
    const char* member;
    StyleGroup group;  // read from the style's Font, its ParagraphFormat, or the style itself
    KeptAs kept;
};

const std::array<StyleProperty, kStyleRecordSize>& styleRecordProperties();

// A property of a style as the object model gives it.
vb::Variant readStyleProperty(const vb::Variant& style, const StyleProperty& p);
// The record of a style: each property in the kind it is kept as.
StyleRecord recordStyle(const vb::Variant& style);
// A current value against the kept one: texts exactly, everything else as
// numbers (True -1).
bool sameAsKept(const vb::Variant& current, const vb::Variant& kept);

}  // namespace wordprocessor
