// Calc: the parser of the number expressions written in pattern documents
// (numbers, $rand, $rank, $1..$9, + - * /, unary minus, parentheses).
#pragma once

#include <memory>

#include "bulletml/AbstractNumber.h"

// Parses text into an expression tree owned by the caller. Returns null when the text
// holds no expression or does not parse; syntax errors are reported through yyerror.
std::unique_ptr<AbstractNumber<double>> calc(const char* text);

// Reports a parse failure on standard output as "yyerror: <message>".
void yyerror(const char* message);
