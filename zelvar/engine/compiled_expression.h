// A function tree flattened into a program for a plain stack machine: the mesh samples
// a function and its slopes thousands of times per rebuild, and a loop over a switch
// costs less than a walk of virtual calls. Values are exactly those of the tree.
#pragma once

#include <vector>

class CExpression;
class CMathFunction;

class CCompiledExpression {
public:
    // False, leaving the program empty, for a tree this machine does not cover (one that
    // refers to other functions keeps the tree, whose guards catch re-entry).
    bool Compile(const CExpression* root, const CMathFunction* owner);
    void Clear();
    bool IsEmpty() const { return m_program.empty(); }
    // The tree's value before the guard's last step (NaN and infinities pass through).
    double Run();

    // Leaves push a value; a function's code replaces the top, an operator's takes two.
    enum Code : unsigned char {
        Number,
        Variable,
        Radius,
        Theta,
        Phi,
#define ZELVAR_OPERATOR(Class, key, Name, id, precedence, value) Name,
#define ZELVAR_FUNCTION(Class, key, Name, id, category, value) Name,
#include "zelvar/engine/node_kinds.def"
    };
    struct Instruction {
        Code code;
        double value;           // a number
        const double* variable; // x, y or z; x for the coordinates
    };

private:
    bool Emit(const CExpression* root);
    static bool OperationCode(int id, Code& code);
    // How much the stack grows when code runs: 1 for a leaf, 0 for a function, -1 for an operator.
    static int StackEffect(Code code);

    std::vector<Instruction> m_program;
    std::vector<double> m_stack;
    const CMathFunction* m_pOwner = nullptr;
    const double* m_pX = nullptr;
    const double* m_pY = nullptr;
    const double* m_pZ = nullptr;
};
