// Tokens into a syntax tree: comparison, concatenation, addition,
// multiplication, power, unary signs and percent, in the application's order
// of precedence; the reference operators (the range ":", the intersection
// " "); function calls with missing arguments; unions of references in
// parentheses. The parser keeps its pending operators, parentheses and calls
// on explicit stacks, so that a formula of any length or depth is read
// without recursion; the limits of the application (nesting of functions and
// unions, arguments of a call, length of the text) are its refusals.
#include "platform/excel/FormulaSyntax.h"

#include "runtime/Error.h"

#include <algorithm>

namespace excel::formula {

Node::~Node() {
    // A long chain of operators is a deep tree: it is taken apart one node
    // at a time rather than by destructors calling each other.
    if (kids.empty()) return;
    std::vector<NodePtr> pending = std::move(kids);
    while (!pending.empty()) {
        NodePtr n = std::move(pending.back());
        pending.pop_back();
        for (auto& k : n->kids) pending.push_back(std::move(k));
        n->kids.clear();
    }
}

namespace {

// Binding strength of the operators, loosest first. A sign binds tighter
// than "^" (-2^2 is 4), percent tighter than a sign, the intersection of
// references (the space) tighter still, and the range between two
// references (":") tightest of all.
constexpr int kSignPrecedence = 6;
int precedence(const QString& op) {
    if (op == kRange) return kSignPrecedence + 2;
    if (op == kIntersection) return kSignPrecedence + 1;
    if (op == QLatin1String("&")) return 2;
    if (op == QLatin1String("+") || op == QLatin1String("-")) return 3;
    if (op == QLatin1String("*") || op == QLatin1String("/")) return 4;
    if (op == QLatin1String("^")) return 5;
    return 1;  // = <> < > <= >=
}
// A constant, which no reference operator takes: "=1:A1" is no formula.
bool isConstant(const Node& n) {
    return n.kind == Node::Number || n.kind == Node::String || n.kind == Node::Bool || n.kind == Node::Array;
}

class Parser {
public:
    Parser(const std::vector<Token>& toks, bool unionOnTop) {
        // A defined name's text is one formula whose commas, outside any
        // call, join references (=Datos!$A$1:$A$3,Datos!$C$1:$C$3): it is
        // read as if a group in parentheses held it, one that no ")" of the
        // text can close.
        if (unionOnTop) pending_.push_back({Pending::Paren, {}, 0, false, true});
        // Blanks are only blanks, except between something that can end a
        // reference and something that can begin one: there they are the
        // intersection operator (A1:C3 B2:D4).
        auto endsReference = [](Tok t) {
            return t == Tok::Ref || t == Tok::Name || t == Tok::StructRef || t == Tok::RParen || t == Tok::Error;
        };
        auto beginsReference = [](Tok t) {
            return t == Tok::Ref || t == Tok::Name || t == Tok::StructRef || t == Tok::LParen || t == Tok::Func || t == Tok::Error;
        };
        for (std::size_t i = 0; i < toks.size(); ++i) {
            const Token& t = toks[i];
            if (t.type != Tok::Space) {
                toks_.push_back(t);
            } else if (!toks_.empty() && endsReference(toks_.back().type) && i + 1 < toks.size() &&
                       beginsReference(toks[i + 1].type)) {
                toks_.push_back({Tok::Op, kIntersection});
            }
        }
        toks_.push_back({Tok::End, {}});
    }

    NodePtr parse() {
        bool operand = true;     // an operand comes next (else an operator)
        bool argStart = false;   // right after a call's "(" or a ","
        for (std::size_t i = 0; i < toks_.size(); ++i) {
            const Token& t = toks_[i];
            if (operand) {
                if (argStart && (t.type == Tok::Comma || t.type == Tok::RParen)) {
                    // A missing argument, or a call without arguments: F(), F(,1), F(1,).
                    Pending& call = pending_.back();
                    const bool empty = t.type == Tok::RParen && call.args == 0 && !call.sawComma;
                    if (!empty) addArgument(make(Node::Missing));
                    if (t.type == Tok::Comma) {
                        call.sawComma = true;
                        continue;  // still at the start of an argument
                    }
                    closeGroup();
                    operand = false;
                    argStart = false;
                    continue;
                }
                argStart = false;
                switch (t.type) {
                case Tok::Op:
                    if (t.text != QLatin1String("-") && t.text != QLatin1String("+")) refuse();
                    pending_.push_back({Pending::Sign, t.text});
                    break;
                case Tok::LParen: pending_.push_back({Pending::Paren, {}}); break;
                case Tok::Func:
                    if (toks_[i + 1].type != Tok::LParen) refuse();
                    ++i;
                    pending_.push_back({Pending::Call, t.text});
                    argStart = true;
                    break;
                default:
                    out_.push_back(operandOf(t));
                    operand = false;
                }
                continue;
            }
            switch (t.type) {
            case Tok::Op:
                if (t.text == QLatin1String("%")) {
                    // The reference operators bind tighter than "%": it
                    // applies to their result (E2:E6 E4% is 3%), while a
                    // sign before them waits (-E2:E4% negates the percent).
                    reduceWhile(precedence(kIntersection));
                    auto n = make(Node::Percent);
                    n->depth = out_.back()->depth;
                    n->kids.push_back(std::move(out_.back()));
                    out_.back() = std::move(n);
                    break;
                }
                reduceWhile(precedence(t.text));
                pending_.push_back({Pending::Binary, t.text});
                operand = true;
                break;
            case Tok::Comma:
                // Between a call's arguments; inside a group in parentheses,
                // the union operator ((A1,C1:C3)), whose operands may not be
                // left out.
                reduceWhile(0);
                if (pending_.empty()) refuse();  // a comma outside any parentheses
                addArgument(popOperand());
                pending_.back().sawComma = true;
                operand = true;
                argStart = pending_.back().kind == Pending::Call;
                break;
            case Tok::RParen:
                reduceWhile(0);
                if (pending_.empty() || pending_.back().unclosable) refuse();
                closeInnermost();
                break;
            case Tok::End:
                reduceWhile(0);
                // The end closes the group around a defined name's text.
                if (pending_.size() == 1 && pending_.back().unclosable) closeInnermost();
                if (!pending_.empty() || out_.size() != 1) refuse();
                return std::move(out_.back());
            default: refuse();
            }
        }
        refuse();
    }

private:
    // An operator, sign, parenthesis or call still open.
    struct Pending {
        enum Kind { Binary, Sign, Paren, Call } kind;
        QString text;
        std::size_t args = 0;  // the arguments of a call (references of a union) read so far
        bool sawComma = false;
        bool unclosable = false;  // the group around a defined name's text
    };

    static NodePtr make(Node::Kind k, QString text = {}) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->text = std::move(text);
        return n;
    }

    static NodePtr operandOf(const Token& t) {
        switch (t.type) {
        case Tok::Number: {
            auto n = make(Node::Number, t.text);
            bool ok = false;
            n->number = t.text.toDouble(&ok);
            if (!ok) refuse();
            return n;
        }
        case Tok::String: {
            QString lit = t.text.mid(1, t.text.size() - 2);
            lit.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return make(Node::String, lit);
        }
        case Tok::Bool: return make(Node::Bool, t.text);
        case Tok::Array: {
            int i = 0;
            ArrayConstant a = readArrayConstant(t.text, i);
            auto n = make(Node::Array, t.text);
            n->number = a.cols;
            for (const Token& e : a.elements) n->kids.push_back(operandOf(e));
            return n;
        }
        case Tok::Error: return make(Node::Error, t.text);
        case Tok::Ref: return make(Node::Ref, t.text);
        case Tok::Name: return make(Node::Name, t.text);
        case Tok::StructRef: return make(Node::StructRef, t.text);
        default: refuse();
        }
    }

    NodePtr popOperand() {
        if (out_.empty()) refuse();
        NodePtr n = std::move(out_.back());
        out_.pop_back();
        return n;
    }

    // Applies the pending operators and signs that bind at least as tightly
    // as an operator of the given precedence (all of them for 0), down to
    // the innermost parenthesis or call.
    void reduceWhile(int prec) {
        while (!pending_.empty()) {
            Pending& p = pending_.back();
            if (p.kind == Pending::Sign && prec <= kSignPrecedence) {
                auto n = make(Node::Unary, p.text);
                n->kids.push_back(popOperand());
                n->depth = n->kids.front()->depth;
                out_.push_back(std::move(n));
            } else if (p.kind == Pending::Binary && precedence(p.text) >= prec) {
                NodePtr b = popOperand();
                NodePtr a = popOperand();
                if (p.text == kRange && (isConstant(*a) || isConstant(*b))) refuse();
                auto n = make(Node::Binary, p.text);
                n->depth = std::max(a->depth, b->depth);
                n->kids.push_back(std::move(a));
                n->kids.push_back(std::move(b));
                out_.push_back(std::move(n));
            } else {
                return;
            }
            pending_.pop_back();
        }
    }

    void addArgument(NodePtr arg) {
        Pending& call = pending_.back();
        if (++call.args > kMaxArguments) refuse();
        args_.push_back(std::move(arg));
    }

    // The innermost group at its ")": a group in parentheses that joins
    // nothing leaves its value as the operand; a call or a union takes its
    // last argument.
    void closeInnermost() {
        if (pending_.back().kind == Pending::Paren && pending_.back().args == 0) {
            pending_.pop_back();
            return;
        }
        addArgument(popOperand());
        closeGroup();
    }

    // The innermost call, its arguments complete, or the innermost union in
    // parentheses, its references complete. Calls and unions nested deeper
    // than the application nests functions are refused: each level of
    // either is computed inside the one around it.
    void closeGroup() {
        Pending group = std::move(pending_.back());
        pending_.pop_back();
        const bool call = group.kind == Pending::Call;
        auto n = make(call ? Node::Func : Node::Union, group.text);
        const auto first = args_.end() - static_cast<std::ptrdiff_t>(group.args);
        int inner = 0;
        for (auto it = first; it != args_.end(); ++it) {
            inner = std::max(inner, (*it)->depth);
            n->kids.push_back(std::move(*it));
        }
        args_.erase(first, args_.end());
        n->depth = inner + 1;
        if (n->depth > kMaxNestedFunctions) refuse();
        out_.push_back(std::move(n));
    }

    std::vector<Token> toks_;
    std::vector<NodePtr> out_;       // operands computed so far
    std::vector<NodePtr> args_;      // arguments of the open calls, innermost last
    std::vector<Pending> pending_;
};

}  // namespace

NodePtr parse(const std::vector<Token>& toks, bool unionOnTop) { return Parser(toks, unionOnTop).parse(); }

}  // namespace excel::formula
