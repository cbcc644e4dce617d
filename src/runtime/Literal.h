#pragma once
// A literal kept in a table of data rather than written in the code: a
// number or a text, compared as the literal it stands for (the number and
// text overloads of vb::equals), so that one row can hold 83180 and another
// "ANSELMO".

#include "runtime/Variant.h"

#include <QString>

namespace vb {

class Literal {
public:
    Literal(int number) : number_(number) {}
    Literal(double number) : number_(number) {}
    Literal(const char* text) : text_(QString::fromUtf8(text)), isText_(true) {}
    Literal(const QString& text) : text_(text), isText_(true) {}
    bool isText() const { return isText_; }
    double number() const { return number_; }
    const QString& text() const { return text_; }

private:
    double number_ = 0;
    QString text_;
    bool isText_ = false;
};

inline bool equals(const Variant& a, const Literal& literal) {
    return literal.isText() ? equals(a, literal.text()) : equals(a, literal.number());
}
inline bool notEquals(const Variant& a, const Literal& literal) {
    return literal.isText() ? notEquals(a, literal.text()) : notEquals(a, literal.number());
}

}  // namespace vb
