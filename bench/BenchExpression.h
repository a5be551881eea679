#pragma once
// The long relevance expression of the breakdown benchmarks: clauses of the
// kinds users write, joined by "or", and the lexer alone on it, the floor
// that the breakdown's stages are measured against.
#include <cstddef>
#include <string>

// An expression of at least `tokens` tokens.
std::string BreakdownBenchExpression(std::size_t tokens);
// The number of tokens the breakdown's lexer gives for the text.
std::size_t BreakdownTokenCount(const std::string& text);
// Seconds that lower-casing and lexing the text take.
double MeasureBreakdownLexer(const std::string& text);
