#pragma once
// The language's Variant: one value of any of the types the system handles,
// with the comparison, logic and conversion rules that the graders rely on.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace vb {

class Dispatch;
using ObjectPtr = std::shared_ptr<Dispatch>;
class VariantArray;

// Type codes as the language's VarType reports them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Array = 8204,  // an array of Variants (vbArray + vbVariant)
    ByteArray = 8209,
};

// Error values that a spreadsheet cell can hold, by their CVErr codes.
enum CellError : int {
    kErrNull = 2000,   // #NULL!
    kErrDiv0 = 2007,   // #DIV/0!
    kErrValue = 2015,  // #VALUE!
    kErrRef = 2023,    // #REF!
    kErrName = 2029,   // #NAME?
    kErrNum = 2036,    // #NUM!
    kErrNA = 2042,     // #N/A
};

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool b) : type_(VarType::Boolean), data_(b) {}
    Variant(int v) : type_(VarType::Long), data_(static_cast<std::int32_t>(v)) {}
    Variant(long v) : type_(VarType::Long), data_(static_cast<std::int32_t>(v)) {}
    Variant(double v) : type_(VarType::Double), data_(v) {}
    Variant(const char* s) : type_(VarType::String), data_(QString::fromUtf8(s)) {}
    Variant(const QString& s) : type_(VarType::String), data_(s) {}
    Variant(QString&& s) : type_(VarType::String), data_(std::move(s)) {}
    Variant(const QByteArray& bytes) : type_(VarType::ByteArray), data_(bytes) {}
    Variant(ObjectPtr object) : type_(VarType::Object), data_(std::move(object)) {}

    static Variant null();
    static Variant integer(std::int16_t v);
    static Variant lng(std::int32_t v);
    static Variant single(float v);
    static Variant date(double oleDate);
    static Variant date(const QDateTime& dt);
    static Variant error(int code);
    static Variant nothing();  // an object variable that holds no object
    // An array of Variants (one or two dimensions with their bounds).
    static Variant array(VariantArray elements);

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isString() const { return type_ == VarType::String; }
    bool isObject() const { return type_ == VarType::Object; }
    bool isError() const { return type_ == VarType::Error; }
    bool isBoolean() const { return type_ == VarType::Boolean; }
    bool isArray() const { return type_ == VarType::Array; }
    // Integer, Long, Single, Double, Date, Boolean
    bool isNumeric() const;
    bool isNothing() const { return type_ == VarType::Object && !object(); }

    // Raw access; the caller checks the type first.
    bool boolValue() const;
    double number() const;  // numeric types, Date and Boolean (-1/0)
    const QString& string() const;
    ObjectPtr object() const;
    const QByteArray& bytes() const;
    int errorCode() const;
    // The elements of an array; raises 13 for any other value. Arrays are
    // values: a copy of the Variant is a copy of the array, and writing an
    // element through `arrayForWrite` never changes another copy.
    const VariantArray& array() const;
    VariantArray& arrayForWrite();

    // The language's TypeName text ("Empty", "Null", "Integer", "Long",
    // "Single", "Double", "Date", "String", "Error", "Boolean", "Byte()",
    // "Variant()", or the object's class name, "Nothing").
    QString typeName() const;

    // Convenience for late-bound chains: v.get("Value"), v.call("Select").
    template <class... A>
    Variant get(const QString& member, A&&... args) const;
    template <class... A>
    Variant call(const QString& member, A&&... args) const;
    void put(const QString& member, const Variant& value) const;

private:
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, float, double, QString, ObjectPtr,
                 QByteArray, std::shared_ptr<VariantArray>>
        data_;
    friend bool sameValue(const Variant&, const Variant&);
};

// The elements of a Variant array: one or two dimensions, each with its
// lower and upper bound (an empty dimension has upper = lower - 1). An index
// outside the bounds, or the wrong number of indexes, raises 9.
class VariantArray {
public:
    struct Bounds {
        int lower = 0;
        int upper = -1;
        int count() const { return upper - lower + 1; }
        bool operator==(const Bounds&) const = default;
    };

    VariantArray() = default;
    // A one-dimensional array of the given elements, the first at `lower`.
    explicit VariantArray(std::vector<Variant> elements, int lower = 0);
    // An array of Empty elements with the given bounds.
    static VariantArray oneDimension(Bounds bounds);
    static VariantArray twoDimensions(Bounds rows, Bounds columns);

    int dimensions() const { return int(bounds_.size()); }
    // Bounds of dimension 1 or 2; another dimension raises 9.
    Bounds bounds(int dimension) const;
    std::size_t size() const { return elements_.size(); }

    const Variant& at(int i) const;
    const Variant& at(int i, int j) const;
    void set(int i, Variant value);
    void set(int i, int j, Variant value);

    // Elements in order: by rows for two dimensions.
    const std::vector<Variant>& elements() const { return elements_; }
    // Same bounds and elements of the same type and value.
    bool sameAs(const VariantArray& other) const;

private:
    std::size_t offset(int i) const;
    std::size_t offset(int i, int j) const;

    std::vector<Bounds> bounds_;
    std::vector<Variant> elements_;
};

// The language's array functions. Array(a, b, …) is one-dimensional with
// lower bound 0; LBound and UBound raise 13 for a value that is no array and
// 9 for a dimension it does not have.
Variant Array(std::vector<Variant> elements);
bool IsArray(const Variant& v);
int LBound(const Variant& v, int dimension = 1);
int UBound(const Variant& v, int dimension = 1);

// Arguments of a late-bound call: positional ones and named ones
// (`Cells(1, 2)`, `PasteSpecial Transpose:=True`).
struct NamedArg {
    QString name;
    Variant value;
};

class Args {
public:
    Args() = default;
    Args(std::initializer_list<Variant> positional) : positional_(positional) {}
    explicit Args(std::vector<Variant> positional) : positional_(std::move(positional)) {}

    void add(Variant v) { positional_.push_back(std::move(v)); }
    void add(NamedArg n) { named_.push_back(std::move(n)); }

    std::size_t size() const { return positional_.size(); }
    bool empty() const { return positional_.empty() && named_.empty(); }
    const std::vector<Variant>& positional() const { return positional_; }
    const std::vector<NamedArg>& named() const { return named_; }

    // Positional argument i (0-based), or the named argument `name`
    // (case-insensitive), or Empty when neither was given. A missing optional
    // argument reads Empty, as the language passes it.
    Variant at(std::size_t i, const QString& name = {}) const;
    bool has(std::size_t i, const QString& name = {}) const;

private:
    std::vector<Variant> positional_;
    std::vector<NamedArg> named_;
};

// How a member is reached.
enum class CallKind { Get, Put, Method };

// An object whose members are named at run time. The automation layer gives
// the concrete machinery (member tables, collections, creatable classes).
class Dispatch : public std::enable_shared_from_this<Dispatch> {
public:
    virtual ~Dispatch();
    // The class name the language's TypeName reports.
    virtual QString className() const = 0;
    // Property get, property put (the value is the last positional argument)
    // or method call of member `name`, case-insensitive. An empty name is the
    // default member. Raises 438 for a member the object does not have.
    virtual Variant invoke(const QString& name, CallKind kind, const Args& args) = 0;
};

// Calls `member` on the object held by `target`; raises 91 when it holds no
// object (Nothing or Empty) and 424 (object required) for any other value.
Variant invoke(const Variant& target, const QString& member, CallKind kind, const Args& args);

namespace detail {
template <class T>
void appendOne(Args& a, T&& v) {
    if constexpr (std::is_same_v<std::decay_t<T>, NamedArg>) {
        a.add(std::forward<T>(v));
    } else {
        a.add(Variant(std::forward<T>(v)));
    }
}
}  // namespace detail

// Builds Args from C++ values; NamedArg values pass as named arguments.
template <class... A>
Args makeArgs(A&&... args) {
    Args a;
    (detail::appendOne(a, std::forward<A>(args)), ...);
    return a;
}

template <class... A>
Variant Variant::get(const QString& member, A&&... args) const {
    return invoke(*this, member, CallKind::Get, makeArgs(std::forward<A>(args)...));
}
template <class... A>
Variant Variant::call(const QString& member, A&&... args) const {
    return invoke(*this, member, CallKind::Method, makeArgs(std::forward<A>(args)...));
}

// ---- Comparison --------------------------------------------------------
// The results are Boolean or Null (unknown). Two Variants compare by the
// language's Variant rules: numbers numerically, texts binary, Empty as 0 or
// "", a number less than any text, Null unknown, an error value, an object
// or an array raising 13.
Variant compareEq(const Variant& a, const Variant& b);
Variant compareNe(const Variant& a, const Variant& b);
Variant compareLt(const Variant& a, const Variant& b);
Variant compareGt(const Variant& a, const Variant& b);

// A Variant compared with a number literal: a text compares as a number
// when the whole text reads as one and raises 13 otherwise (the empty text
// included).
Variant compareEq(const Variant& a, double literal);
Variant compareLt(const Variant& a, double literal);
Variant compareGt(const Variant& a, double literal);
// A Variant compared with a text literal: any value but Null compares as its
// text (Empty as "").
Variant compareEq(const Variant& a, const QString& literal);

// Conditions: the comparison above taken as the test of an If, where a result
// of Null counts as false.
bool isTrue(const Variant& condition);
bool equals(const Variant& a, const Variant& b);
bool equals(const Variant& a, int literal);
bool equals(const Variant& a, double literal);
bool equals(const Variant& a, const char* literal);
bool equals(const Variant& a, const QString& literal);
bool notEquals(const Variant& a, const Variant& b);
bool notEquals(const Variant& a, int literal);
bool notEquals(const Variant& a, double literal);
bool notEquals(const Variant& a, const char* literal);
bool notEquals(const Variant& a, const QString& literal);
bool lessThan(const Variant& a, double literal);
bool greaterThan(const Variant& a, double literal);

// Three-valued logic on Booleans (bitwise on integers), as the language's
// And, Or and Not: Null And False is False, Null Or True is True. An error
// value, an object or an array raises 13.
Variant And(const Variant& a, const Variant& b);
Variant Or(const Variant& a, const Variant& b);
Variant Not(const Variant& a);

// Same type and same value (used by tests and caches; no language rules).
bool sameValue(const Variant& a, const Variant& b);

}  // namespace vb
