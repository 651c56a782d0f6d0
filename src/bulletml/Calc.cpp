// Calc: scanner and operator-precedence parser of pattern expressions.
//
// The parser is table-free and iterative: it keeps the same stack a shift-reduce
// parser for this grammar would keep (one entry per shifted symbol), which gives the
// stack limit a precise meaning and keeps hostile input such as ten thousand opening
// parentheses from recursing on the C++ stack.
#include "bulletml/Calc.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "bulletml/Formula.h"
#include "bulletml/Number.h"
#include "bulletml/Param.h"
#include "bulletml/Random.h"
#include "bulletml/Rank.h"

void yyerror(const char* message) {
    std::printf("yyerror: %s\n", message);
}

namespace {

using Tree = Formula<double>;

enum class TokenKind {
    number,
    rand,
    rank,
    param,
    plus,
    minus,
    times,
    divide,
    open,
    close,
    caret,
    newline,
    end,
    invalid
};

struct Token {
    TokenKind kind = TokenKind::end;
    double number = 0.0;
    int param = 0;
};

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// The value a C "%lf" conversion reads from here. Only digits and one '.' can precede
// a token boundary; an exponent or hex prefix is followed by a letter that is an
// invalid token anyway, so reading just that prefix gives the same result wherever the
// expression parses. Nothing readable (a lone '.') gives 0.
double readNumber(const char* start) {
    const char* p = start;
    bool digits = false;
    while (*p >= '0' && *p <= '9')
        ++p, digits = true;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p, digits = true;
    }
    if (!digits) return 0.0;
    double value = 0.0;
    auto result = std::from_chars(start, p, value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::strtod(std::string(start, p).c_str(), nullptr);
    return value;
}

class Scanner {
public:
    explicit Scanner(const char* text) : p_(text) {}

    Token next() {
        while (*p_ == ' ' || *p_ == '\t')
            ++p_;
        Token token;
        char c = *p_;
        if (c == '\0') return token;
        if (c == '$') return scanDollar();
        if (isNumberChar(c)) {
            token.kind = TokenKind::number;
            token.number = readNumber(p_);
            while (isNumberChar(*p_))
                ++p_;
            return token;
        }
        ++p_;
        token.kind = singleCharKind(c);
        return token;
    }

private:
    Token scanDollar() {
        Token token;
        ++p_;
        if (std::strncmp(p_, "rand", 4) == 0) {
            p_ += 4;
            token.kind = TokenKind::rand;
        } else if (std::strncmp(p_, "rank", 4) == 0) {
            p_ += 4;
            token.kind = TokenKind::rank;
        } else {
            // One character only, read as a decimal: $10 is $1 followed by 0.
            token.kind = TokenKind::param;
            token.param = (*p_ >= '0' && *p_ <= '9') ? *p_ - '0' : 0;
            if (*p_ != '\0') ++p_;
        }
        return token;
    }

    static TokenKind singleCharKind(char c) {
        switch (c) {
        case '+':
            return TokenKind::plus;
        case '-':
            return TokenKind::minus;
        case '*':
            return TokenKind::times;
        case '/':
            return TokenKind::divide;
        case '(':
            return TokenKind::open;
        case ')':
            return TokenKind::close;
        case '^':
            return TokenKind::caret;
        case '\n':
            return TokenKind::newline;
        default:
            return TokenKind::invalid;
        }
    }

    const char* p_;
};

// Entries of the parse stack; "operand" is a reduced expression, "binary" a shifted
// operator waiting for its right operand.
struct Entry {
    enum Kind { open, negate, operand, binary } kind;
    std::unique_ptr<Tree> tree;
    Tree::Operator op = Tree::op_null;
};

class ExpressionParser {
public:
    explicit ExpressionParser(const char* text) : scanner_(text) {}

    std::unique_ptr<Tree> parse() {
        for (;;) {
            Token token = scanner_.next();
            if (stack_.empty() || stack_.back().kind != Entry::operand) {
                if (stack_.empty() && token.kind == TokenKind::end) return nullptr;
                if (stack_.empty() && token.kind == TokenKind::newline) continue;
                if (!shiftOperandStart(token)) return nullptr;
                continue;
            }
            // The first complete line is the expression; whatever follows it is not read.
            if (token.kind == TokenKind::newline) {
                reduce(0);
                if (stack_.size() != 1) return fail("parse error");
                return std::move(stack_.back().tree);
            }
            if (!shiftAfterOperand(token)) return nullptr;
        }
    }

private:
    // A shift-reduce parser starts with its initial state and the reduced empty input
    // on the stack; the limit counts those too.
    static constexpr std::size_t kBaseDepth = 2;
    static constexpr std::size_t kMaxDepth = 10000;

    static int precedence(Tree::Operator op) { return (op == Tree::op_add || op == Tree::op_sub) ? 1 : 2; }

    std::unique_ptr<Tree> fail(const char* message) {
        yyerror(message);
        return nullptr;
    }

    bool push(Entry entry) {
        if (kBaseDepth + stack_.size() + 1 >= kMaxDepth) {
            fail("parser stack overflow");
            return false;
        }
        stack_.push_back(std::move(entry));
        return true;
    }

    bool pushLeaf(AbstractNumber<double>* leaf) {
        auto tree = std::make_unique<Tree>(leaf);
        return push(Entry{Entry::operand, std::move(tree)});
    }

    bool shiftOperandStart(const Token& token) {
        switch (token.kind) {
        case TokenKind::number:
            return pushLeaf(new Number<double>(token.number));
        case TokenKind::rand:
            return pushLeaf(new Random<double>());
        case TokenKind::rank:
            return pushLeaf(new Rank<double>());
        case TokenKind::param:
            return pushLeaf(new Param<double>(token.param));
        case TokenKind::open:
            return push(Entry{Entry::open, nullptr});
        case TokenKind::minus:
            return push(Entry{Entry::negate, nullptr});
        default:
            fail("parse error");
            return false;
        }
    }

    bool shiftAfterOperand(const Token& token) {
        Tree::Operator op = Tree::op_null;
        switch (token.kind) {
        case TokenKind::plus:
            op = Tree::op_add;
            break;
        case TokenKind::minus:
            op = Tree::op_sub;
            break;
        case TokenKind::times:
            op = Tree::op_mul;
            break;
        case TokenKind::divide:
            op = Tree::op_div;
            break;
        case TokenKind::close:
            return shiftClose();
        default:
            fail("parse error");
            return false;
        }
        reduce(precedence(op));
        Entry entry{Entry::binary, nullptr};
        entry.op = op;
        return push(std::move(entry));
    }

    bool shiftClose() {
        reduce(0);
        if (stack_.size() < 2 || stack_[stack_.size() - 2].kind != Entry::open) {
            fail("parse error");
            return false;
        }
        // The closing parenthesis is shifted before the group is reduced.
        if (kBaseDepth + stack_.size() + 1 >= kMaxDepth) {
            fail("parser stack overflow");
            return false;
        }
        // A group is its inner expression itself, so -(-3) keeps a single negation.
        Entry inner = std::move(stack_.back());
        stack_.pop_back();
        stack_.back() = std::move(inner);
        return true;
    }

    // Reduces the operand on top while the entry below it binds at least as tightly
    // as minPrecedence: unary minus always, binary operators by precedence (left
    // associative).
    void reduce(int minPrecedence) {
        while (stack_.size() >= 2) {
            Entry& below = stack_[stack_.size() - 2];
            if (below.kind == Entry::negate) {
                Entry operand = std::move(stack_.back());
                stack_.pop_back();
                operand.tree->setHeadSub();
                stack_.back() = std::move(operand);
                continue;
            }
            if (below.kind != Entry::binary || precedence(below.op) < minPrecedence) return;
            std::unique_ptr<Tree> right = std::move(stack_.back().tree);
            Tree::Operator op = below.op;
            stack_.pop_back();
            stack_.pop_back();
            std::unique_ptr<Tree> left = std::move(stack_.back().tree);
            stack_.back().tree = std::make_unique<Tree>(left.release(), op, right.release());
        }
    }

    Scanner scanner_;
    std::vector<Entry> stack_;
};

} // namespace

std::unique_ptr<AbstractNumber<double>> calc(const char* text) {
    if (text == nullptr) return nullptr;
    std::string line(text);
    line += '\n';
    ExpressionParser parser(line.c_str());
    return parser.parse();
}
