// One symbol of an evaluator's table, and the codes that classify symbols and parses.
#pragma once

#include <string>

// Syntactic class of a symbol: the row and column of the syntax table.
enum TokenClass : int {
    ClassOpen = 0,
    ClassClose = 1,
    ClassName = 2,   // a variable or a reference to a named function
    ClassNumber = 3, // a digit, the point, or a joined number
    ClassConstant = 4,
    ClassFunction = 5, // includes the internal unary minus
    ClassOperator = 6, // includes "E"
    ClassEnd = 7,      // start and end of the text; no symbol has it
};

// Identity of a symbol; the ids of functions and operators come from the list of node kinds.
enum TokenId : int {
    IdFunctionRef = -1,
    IdParen = 0,
    IdPi = 1,
    IdE = 2,
    IdDigit = 3,
    IdPoint = 4,
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) Id##Name = id,
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) Id##Name = id,
#include "zelvar/engine/node_kinds.def"
    IdX = 29,
    IdY = 30,
    IdZ = 31,
    IdR = 32,
    IdTheta = 33,
    IdPhi = 34,
};

// Which node family the factory builds for a symbol.
enum TokenCategory : int {
    CategoryNumber = 0,
    CategoryConstant = 1,
    CategoryOperator = 2,
    CategoryTrigonometric = 3,
    CategoryHyperbolic = 4,
    CategoryOtherFunction = 5, // abs, ln, log, the internal minus, sqrt
    CategoryVariable = 6,
    CategoryFunctionRef = 7,
    CategoryParenthesis = 8, // makes no node
};

// Result code of a parse.
enum ParseError : int {
    ParseOk = 0,
    ParseUnknownSymbol = 1, // no symbol matches, or a referenced function is invalid
    ParseParentheses = 2,
    ParseSyntax = 3,
    ParseSelfReference = 5,
    ParseEmpty = 6, // empty text, or not parsed yet
    ParseBadNumber = 7,
    ParseUsesVariable = 8, // a constant expression uses a variable
};

// A symbol: what it shows when printed, how it is looked up, and how it parses.
class CTokenInfo {
public:
    std::string m_strDisplay;
    std::string m_strKey;
    int m_nClass = 0;
    int m_nId = 0;
    int m_nPrecedence = 0;
    int m_nCategory = 0;
};
