/*
 * Gives the Variant its constructors, accessors and the language's rules for comparison, logic and
 * arrays. The type_ tag decides which alternative of data_ is read: Date and Double both hold a
 * double, Integer holds int16, while Long and Error hold int32. Arrays share their elements
 * through a shared_ptr until one copy is written to. A comparison first reduces its operands to an
 * Order, or to nothing when Null is involved, then to a Boolean or Null Variant, and finally to a
 * plain bool through isTrue or negatedTrue. And, Or and Not map each operand to an int32 and treat
 * Null as unknown.
 */
#include "runtime/Variant.h"

#include <algorithm>
#include <optional>

#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <cmath>

namespace vb {

Dispatch::~Dispatch() = default;

Variant Variant::null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

Variant Variant::integer(std::int16_t value) {
    Variant v;
    v.type_ = VarType::Integer;
    v.data_ = value;
    return v;
}

Variant Variant::lng(std::int32_t value) {
    Variant v;
    v.type_ = VarType::Long;
    v.data_ = value;
    return v;
}

Variant Variant::single(float value) {
    Variant v;
    v.type_ = VarType::Single;
    v.data_ = value;
    return v;
}

// A Date holds the same double as a Double; only type_ tells them apart, so sameValue keeps a Date
// and an equal Double apart.
Variant Variant::date(double oleDate) {
    Variant v;
    v.type_ = VarType::Date;
    v.data_ = oleDate;
    return v;
}

Variant Variant::date(const QDateTime& dt) { return date(toOleDate(dt)); }

// Stored as int32, the same alternative as Long, with type_ Error.
Variant Variant::error(int code) {
    Variant v;
    v.type_ = VarType::Error;
    v.data_ = static_cast<std::int32_t>(code);
    return v;
}

// An Object holding an empty pointer: isNothing is true and typeName reports "Nothing".
Variant Variant::nothing() {
    Variant v;
    v.type_ = VarType::Object;
    v.data_ = ObjectPtr();
    return v;
}

Variant Variant::array(VariantArray elements) {
    Variant v;
    v.type_ = VarType::Array;
    v.data_ = std::make_shared<VariantArray>(std::move(elements));
    return v;
}

const VariantArray& Variant::array() const {
    if (type_ != VarType::Array) raise(kTypeMismatch);
    // type_ Array always pairs with a shared_ptr alternative, so this get does not throw.
    return *std::get<std::shared_ptr<VariantArray>>(data_);
}

VariantArray& Variant::arrayForWrite() {
    if (type_ != VarType::Array) raise(kTypeMismatch);
    auto& held = std::get<std::shared_ptr<VariantArray>>(data_);
    // Another Variant shares the elements: this one takes its own copy.
    if (held.use_count() > 1) held = std::make_shared<VariantArray>(*held);
    // The returned reference belongs only to this Variant, so writing through it leaves earlier
    // copies unchanged.
    return *held;
}

// Date and Boolean count as numeric; String, Empty and Null do not.
bool Variant::isNumeric() const {
    switch (type_) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
    case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

bool Variant::boolValue() const {
    if (type_ == VarType::Boolean) return std::get<bool>(data_);
    // Any non-Boolean reads through number(), so a String, Null or object raises 13 here.
    return number() != 0;
}

double Variant::number() const {
    switch (type_) {
    case VarType::Empty: return 0;
    // True reads as -1, as in the language.
    case VarType::Boolean: return std::get<bool>(data_) ? -1 : 0;
    case VarType::Integer: return std::get<std::int16_t>(data_);
    case VarType::Long: return std::get<std::int32_t>(data_);
    case VarType::Single: return std::get<float>(data_);
    case VarType::Double:
    case VarType::Date: return std::get<double>(data_);
    // raise does not return, so no value follows this case.
    default: raise(kTypeMismatch);
    }
}

const QString& Variant::string() const {
    static const QString empty;
    // Returns a reference to a static empty text for other types, so the reference stays valid
    // after the call.
    if (type_ != VarType::String) return empty;
    return std::get<QString>(data_);
}

ObjectPtr Variant::object() const {
    // Returns an empty pointer for other types, so callers cannot tell a non-object from Nothing
    // without checking type().
    if (type_ != VarType::Object) return {};
    return std::get<ObjectPtr>(data_);
}

const QByteArray& Variant::bytes() const {
    static const QByteArray empty;
    if (type_ != VarType::ByteArray) return empty;
    return std::get<QByteArray>(data_);
}

int Variant::errorCode() const {
    // Any non-Error value gives 0.
    if (type_ != VarType::Error) return 0;
    return std::get<std::int32_t>(data_);
}

QString Variant::typeName() const {
    switch (type_) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::ByteArray: return QStringLiteral("Byte()");
    case VarType::Array: return QStringLiteral("Variant()");
    case VarType::Object: {
        auto o = object();
        // The object's own class name, or "Nothing" when the pointer is empty.
        return o ? o->className() : QStringLiteral("Nothing");
    }
    }
    return {};
}

void Variant::put(const QString& member, const Variant& value) const {
    Args a;
    // The value is the only positional argument, and Dispatch::invoke reads a put's value from the
    // last one.
    a.add(value);
    invoke(*this, member, CallKind::Put, a);
}

Variant Args::at(std::size_t i, const QString& name) const {
    // Positional arguments take precedence; the named ones are searched only once i is past them,
    // and the first match wins when a name repeats.
    if (i < positional_.size()) return positional_[i];
    if (!name.isEmpty()) {
        for (const auto& n : named_)
            if (n.name.compare(name, Qt::CaseInsensitive) == 0) return n.value;
    }
    return Variant();
}

bool Args::has(std::size_t i, const QString& name) const {
    // A positional argument that is present but Empty counts as not given, the same as a missing
    // optional argument.
    if (i < positional_.size()) return !positional_[i].isEmpty();
    if (!name.isEmpty()) {
        for (const auto& n : named_)
            if (n.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

Variant invoke(const Variant& target, const QString& member, CallKind kind, const Args& args) {
    if (target.type() == VarType::Object) {
        auto o = target.object();
        // An Object holding an empty pointer raises 91, the same as Empty below.
        if (!o) raise(kObjectNotSet);
        return o->invoke(member, kind, args);
    }
    if (target.isEmpty()) raise(kObjectNotSet);
    // Any other value, such as a number or a text, raises 424.
    raise(424);
}

// ---- Comparison ------------------------------------------------------------

namespace {

enum class Order { Less, Equal, Greater };

Order orderNumbers(double a, double b) {
    if (a < b) return Order::Less;
    if (a > b) return Order::Greater;
    return Order::Equal;
}

Order orderTexts(const QString& a, const QString& b) {
    // Binary comparison: code unit by code unit.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    if (c < 0) return Order::Less;
    if (c > 0) return Order::Greater;
    return Order::Equal;
}

void rejectUncomparable(const Variant& v) {
    // Error values, objects, arrays and byte arrays cannot be compared and raise 13.
    if (v.isError() || v.isObject() || v.isArray() || v.type() == VarType::ByteArray) raise(kTypeMismatch);
}

// Variant against Variant. Returns nothing for Null.
std::optional<Order> orderVariants(const Variant& a, const Variant& b) {
    // Null is checked before the type check, so Null against an object gives Null instead of
    // raising.
    if (a.isNull() || b.isNull()) return std::nullopt;
    rejectUncomparable(a);
    rejectUncomparable(b);
    if (a.isEmpty() && b.isEmpty()) return Order::Equal;
    const bool aText = a.isString();
    const bool bText = b.isString();
    if (aText && bText) return orderTexts(a.string(), b.string());
    // Exactly one side is a text at this point.
    if (aText || bText) {
        const Variant& text = aText ? a : b;
        const Variant& other = aText ? b : a;
        if (other.isEmpty()) {
            Order o = orderTexts(text.string(), QString());
            // The order was taken as text against Empty; when the text is on the right, Less and
            // Greater swap back.
            if (!aText) o = o == Order::Less ? Order::Greater : o == Order::Greater ? Order::Less : o;
            return o;
        }
        // A number is less than any text.
        return aText ? Order::Greater : Order::Less;
    }
    // Empty reads as 0 here, so Empty compared with 0 is Equal.
    return orderNumbers(a.number(), b.number());
}

// Variant against a number literal.
std::optional<Order> orderWithNumber(const Variant& a, double literal) {
    if (a.isNull()) return std::nullopt;
    rejectUncomparable(a);
    if (a.isString()) {
        // "12" compared with 12 is Equal; "" or "abc" fails to parse and raises 13.
        auto n = parseNumber(a.string());
        if (!n) raise(kTypeMismatch);
        return orderNumbers(*n, literal);
    }
    return orderNumbers(a.number(), literal);
}

Variant fromOrder(std::optional<Order> o, bool (*test)(Order)) {
    // A missing order, from a Null operand, becomes Null instead of True or False.
    if (!o) return Variant::null();
    return Variant(test(*o));
}

bool isEq(Order o) { return o == Order::Equal; }
bool isNe(Order o) { return o != Order::Equal; }
bool isLt(Order o) { return o == Order::Less; }
bool isGt(Order o) { return o == Order::Greater; }

}  // namespace

Variant compareEq(const Variant& a, const Variant& b) { return fromOrder(orderVariants(a, b), isEq); }
Variant compareNe(const Variant& a, const Variant& b) { return fromOrder(orderVariants(a, b), isNe); }
Variant compareLt(const Variant& a, const Variant& b) { return fromOrder(orderVariants(a, b), isLt); }
Variant compareGt(const Variant& a, const Variant& b) { return fromOrder(orderVariants(a, b), isGt); }

// There is no compareNe with a number; notEquals negates compareEq instead.
Variant compareEq(const Variant& a, double literal) { return fromOrder(orderWithNumber(a, literal), isEq); }
Variant compareLt(const Variant& a, double literal) { return fromOrder(orderWithNumber(a, literal), isLt); }
Variant compareGt(const Variant& a, double literal) { return fromOrder(orderWithNumber(a, literal), isGt); }

Variant compareEq(const Variant& a, const QString& literal) {
    if (a.isNull()) return Variant::null();
    rejectUncomparable(a);
    // Compares the text that toText gives for a with the literal; Empty and numbers are converted
    // first.
    return Variant(toText(a) == literal);
}

bool isTrue(const Variant& condition) {
    // Null counts as false, so If Null takes the Else branch.
    if (condition.isNull()) return false;
    if (condition.isString()) {
        // A text condition converts as CBool does.
        return toBool(condition);
    }
    // Empty reads as 0 and is false, while an error value, object or array raises 13.
    rejectUncomparable(condition);
    return condition.number() != 0;
}

bool equals(const Variant& a, const Variant& b) { return isTrue(compareEq(a, b)); }
bool equals(const Variant& a, int literal) { return isTrue(compareEq(a, static_cast<double>(literal))); }
bool equals(const Variant& a, double literal) { return isTrue(compareEq(a, literal)); }
bool equals(const Variant& a, const char* literal) { return isTrue(compareEq(a, QString::fromUtf8(literal))); }
bool equals(const Variant& a, const QString& literal) { return isTrue(compareEq(a, literal)); }

namespace {
// Null also gives false here, so both equals(a, b) and notEquals(a, b) are false when either side
// is Null.
bool negatedTrue(const Variant& eq) {
    if (eq.isNull()) return false;
    return !eq.boolValue();
}
}  // namespace

bool notEquals(const Variant& a, const Variant& b) { return negatedTrue(compareEq(a, b)); }
bool notEquals(const Variant& a, int literal) { return negatedTrue(compareEq(a, static_cast<double>(literal))); }
bool notEquals(const Variant& a, double literal) { return negatedTrue(compareEq(a, literal)); }
bool notEquals(const Variant& a, const char* literal) {
    return negatedTrue(compareEq(a, QString::fromUtf8(literal)));
}
bool notEquals(const Variant& a, const QString& literal) { return negatedTrue(compareEq(a, literal)); }
bool lessThan(const Variant& a, double literal) { return isTrue(compareLt(a, literal)); }
bool greaterThan(const Variant& a, double literal) { return isTrue(compareGt(a, literal)); }

// ---- Logic -----------------------------------------------------------------

namespace {

// The operand of a logical operator: Null, or a whole number (True is -1).
std::optional<std::int32_t> logicalOperand(const Variant& v) {
    if (v.isNull()) return std::nullopt;
    // A text counts as -1 or 0 according to toBool, not as its numeric value.
    if (v.isString()) return toBool(v) ? -1 : 0;
    rejectUncomparable(v);
    // Empty counts as 0, so Empty And True gives 0.
    if (v.isEmpty()) return 0;
    return toLong(v);
}

bool bothBoolean(const Variant& a, const Variant& b) {
    // Null counts as Boolean-like, so False And Null returns Boolean False rather than Long 0.
    auto boolish = [](const Variant& v) { return v.isBoolean() || v.isNull(); };
    return boolish(a) && boolish(b);
}

Variant logicalResult(std::int32_t value, bool boolean) {
    // Any non-zero value gives True, so -1 and a Boolean result agree.
    if (boolean) return Variant(value != 0);
    return Variant::lng(value);
}

}  // namespace

Variant And(const Variant& a, const Variant& b) {
    auto x = logicalOperand(a);
    auto y = logicalOperand(b);
    const bool boolean = bothBoolean(a, b);
    // Numbers combine bit by bit: And(6, 3) gives Long 2, and True And True gives -1 & -1, which
    // is True.
    if (x && y) return logicalResult(*x & *y, boolean);
    // Null And False is False; otherwise the result is unknown.
    if (x && *x == 0) return logicalResult(0, boolean);
    if (y && *y == 0) return logicalResult(0, boolean);
    return Variant::null();
}

Variant Or(const Variant& a, const Variant& b) {
    auto x = logicalOperand(a);
    auto y = logicalOperand(b);
    const bool boolean = bothBoolean(a, b);
    if (x && y) return logicalResult(*x | *y, boolean);
    // Null Or True is True; otherwise the result is unknown.
    if (x && *x == -1) return logicalResult(-1, boolean);
    if (y && *y == -1) return logicalResult(-1, boolean);
    return Variant::null();
}

Variant Not(const Variant& a) {
    auto x = logicalOperand(a);
    if (!x) return Variant::null();
    // A Boolean stays Boolean; any other operand flips all bits, so Not(Long 0) gives Long -1.
    if (a.isBoolean()) return Variant(*x == 0);
    return Variant::lng(~*x);
}

bool sameValue(const Variant& a, const Variant& b) {
    // Type codes must match, so Long 1 and Double 1 are different.
    if (a.type_ != b.type_) return false;
    // Arrays compare element by element through sameAs; comparing data_ would only compare the
    // shared pointers.
    if (a.isArray()) return a.array().sameAs(b.array());
    // For objects this compares pointers, so only the same object matches.
    return a.data_ == b.data_;
}

// ---- Arrays ----------------------------------------------------------------

VariantArray::VariantArray(std::vector<Variant> elements, int lower)
    : bounds_{Bounds{lower, lower + int(elements.size()) - 1}}, elements_(std::move(elements)) {}

// A negative count gives no elements, while the bounds stay as given.
VariantArray VariantArray::oneDimension(Bounds bounds) {
    VariantArray a;
    a.bounds_ = {bounds};
    a.elements_.resize(std::size_t(std::max(0, bounds.count())));
    return a;
}

VariantArray VariantArray::twoDimensions(Bounds rows, Bounds columns) {
    VariantArray a;
    a.bounds_ = {rows, columns};
    // Holds rows × columns elements; an empty dimension makes the whole array empty.
    a.elements_.resize(std::size_t(std::max(0, rows.count())) * std::size_t(std::max(0, columns.count())));
    return a;
}

VariantArray::Bounds VariantArray::bounds(int dimension) const {
    // A default VariantArray has no dimensions, so every dimension number raises 9 for it.
    if (dimension < 1 || dimension > dimensions()) raise(kSubscriptOutOfRange);
    return bounds_[std::size_t(dimension - 1)];
}

std::size_t VariantArray::offset(int i) const {
    // The index count must equal the dimensions, so a two-dimensional array read with one index
    // raises 9.
    if (dimensions() != 1) raise(kSubscriptOutOfRange);
    const Bounds& b = bounds_[0];
    if (i < b.lower || i > b.upper) raise(kSubscriptOutOfRange);
    return std::size_t(i - b.lower);
}

std::size_t VariantArray::offset(int i, int j) const {
    if (dimensions() != 2) raise(kSubscriptOutOfRange);
    const Bounds& r = bounds_[0];
    const Bounds& c = bounds_[1];
    if (i < r.lower || i > r.upper || j < c.lower || j > c.upper) raise(kSubscriptOutOfRange);
    // Stored row by row: with rows 1..2 and columns 1..3, (2, 3) lands at offset 1 × 3 + 2 = 5.
    return std::size_t(i - r.lower) * std::size_t(c.count()) + std::size_t(j - c.lower);
}

const Variant& VariantArray::at(int i) const { return elements_[offset(i)]; }
const Variant& VariantArray::at(int i, int j) const { return elements_[offset(i, j)]; }
void VariantArray::set(int i, Variant value) { elements_[offset(i)] = std::move(value); }
void VariantArray::set(int i, int j, Variant value) { elements_[offset(i, j)] = std::move(value); }

bool VariantArray::sameAs(const VariantArray& other) const {
    // Bounds compare dimension by dimension, so arrays of two different shapes never match, even
    // when they hold the same elements.
    if (bounds_ != other.bounds_ || elements_.size() != other.elements_.size()) return false;
    for (std::size_t k = 0; k < elements_.size(); ++k)
        if (!sameValue(elements_[k], other.elements_[k])) return false;
    return true;
}

// The first element sits at index 0, so Array(a, b, c) has bounds 0..2.
Variant Array(std::vector<Variant> elements) { return Variant::array(VariantArray(std::move(elements), 0)); }

bool IsArray(const Variant& v) { return v.isArray(); }

// array() raises 13 for a non-array before bounds() can raise 9 for a missing dimension.
int LBound(const Variant& v, int dimension) { return v.array().bounds(dimension).lower; }
int UBound(const Variant& v, int dimension) { return v.array().bounds(dimension).upper; }

}  // namespace vb
