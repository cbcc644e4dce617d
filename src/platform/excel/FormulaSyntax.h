#pragma once
// The inside of the formula engine, shared by its parts: the tokens of a
// formula text (FormulaTokenizer.cpp), its syntax tree (FormulaParser.cpp),
// the evaluator (FormulaEvaluator.cpp) and the function table
// (FormulaFunctions.cpp). Nothing outside the formula engine includes this.

#include "platform/excel/Formula.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace excel::formula {

// The application's refusal of a formula text (1004).
[[noreturn]] void refuse();

// The application's limits on a formula: the length of its text, the depth
// of functions (and unions of references) nested in each other, the
// arguments of one call.
constexpr int kMaxFormulaLength = 8192;
constexpr int kMaxNestedFunctions = 64;
constexpr std::size_t kMaxArguments = 255;

enum class Tok { Number, String, Bool, Error, Array, Ref, Func, Name, StructRef, Op, LParen, RParen, Comma, Space, End };

struct Token {
    Tok type;
    QString text;  // as it is rendered in English A1 text
};

// The space between two references is the intersection operator; its
// token is an Op of this text.
inline const QString kIntersection = QStringLiteral(" ");
// The range operator: ":" between two references that are not one
// reference's text (A1:INDEX(A1:A9,3)), the smallest range holding both.
inline const QString kRange = QStringLiteral(":");
inline bool isReferenceOperator(const QString& op) { return op == kIntersection || op == kRange; }

// A function name typed through the Spanish form that only the English form
// knows (FormulaLocal "=SUM(1,2)") is held with this mark before it: the
// application knows no such function, so the formula reads #NAME?, and the
// name is shown as it was typed.
inline const QString kUnknownLocalFunction = QStringLiteral("_UDF.");

// An array constant ({1,2;3,4}): its elements row by row, each a Number,
// String, Bool or Error token in English text.
struct ArrayConstant {
    int rows = 0;
    int cols = 0;
    std::vector<Token> elements;
};
// Reads the array constant that begins with "{" at s[i], columns apart by
// "," and rows by ";", and moves i past its "}". Raises 1004 for one the
// application refuses: an empty element, rows of different lengths, or
// anything but numbers, texts, logical values and error values.
ArrayConstant readArrayConstant(const QString& s, int& i);
// Its text: English ("TRUE") or Spanish ("VERDADERO") logical values.
QString arrayConstantText(const ArrayConstant& a, bool spanish);

// The tokens of a formula typed in the given style (R1C1 references relative
// to the cell at row, col); raises 1004 for text that is no formula or is
// longer than the application takes.
std::vector<Token> tokenize(const QString& text, FormulaStyle style, int row, int col);
// The English A1 text of tokens, "=" first.
QString render(const std::vector<Token>& toks);

struct Node {
    // A Union is references apart by commas inside parentheses ((A1,C1:C3)),
    // its kids the references.
    enum Kind { Number, String, Bool, Error, Array, Ref, Name, StructRef, Func, Unary, Binary, Percent, Union, Missing } kind;
    double number = 0;  // a Number's value; an Array's count of columns
    QString text;
    // How deep calls and unions nest in it, itself counted: each level is
    // computed inside the one around it.
    int depth = 0;
    std::vector<std::unique_ptr<Node>> kids;  // an Array's elements row by row
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();
};
using NodePtr = std::unique_ptr<Node>;

// The syntax tree of tokens; raises 1004 for tokens that do not make a
// formula, for functions and unions nested too deep and for calls with too
// many arguments. A defined name's text is read with `unionOnTop`: its
// commas outside any call join references, as inside parentheses.
NodePtr parse(const std::vector<Token>& toks, bool unionOnTop = false);

}  // namespace excel::formula
