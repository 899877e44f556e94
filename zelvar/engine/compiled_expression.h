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

    enum Code : unsigned char {
        Number, Variable, Radius, Theta, Phi,
        Sin, Cos, Tan, ArcSin, ArcCos, ArcTan, Sinh, Cosh, Tanh, ArcSinh, ArcCosh, ArcTanh,
        Abs, Ln, Log, Minus, Sqrt,
        Add, Subtract, Multiply, Divide, Power, Exponent,
    };
    struct Instruction {
        Code code;
        double value;            // a number
        const double* variable;  // x, y or z; x for the coordinates
    };

private:
    bool Emit(const CExpression* root);
    static bool OperationCode(int id, Code& code);

    std::vector<Instruction> m_program;
    std::vector<double> m_stack;
    const CMathFunction* m_pOwner = nullptr;
    const double* m_pX = nullptr;
    const double* m_pY = nullptr;
    const double* m_pZ = nullptr;
};
