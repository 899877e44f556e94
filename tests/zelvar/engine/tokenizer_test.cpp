/*
 * Checks how CMathParser splits text into words of its vocabulary. The table cases use the parser
 * inside the engine's evaluator, while the two plain tests build their own parser to control the
 * vocabulary and case matching.
 */
#include "engine_test_support.h"

#include <vector>

namespace {

// Cases with error 1 expect no words at all, even when the text starts with a piece that would
// match, as the e of exp(x) does.
struct TokenCase {
    const char* text;
    std::vector<std::string> words;
    int error;
};

class TokenizerTest : public EngineTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenizerTest, SplitsIntoLongestWords)
{
    const TokenCase& c = GetParam();
    CMathParser& parser = calc.m_evaluators[0].m_parser;
    parser.SetText(c.text);
    EXPECT_EQ(parser.m_tokens, c.words) << c.text;
    EXPECT_EQ(parser.m_bError, c.error) << c.text;
}

// sinh must win over its prefix sin, and blanks end a word, so 2 3 gives two numbers.
INSTANTIATE_TEST_SUITE_P(Words, TokenizerTest,
                         ::testing::Values(TokenCase{"", {}, 0}, TokenCase{" \t\r\n ", {}, 0},
                                           TokenCase{"sinh(x)", {"sinh", "(", "x", ")"}, 0},
                                           TokenCase{"sinx", {"sin", "x"}, 0}, TokenCase{"2 3", {"2", "3"}, 0},
                                           TokenCase{"SIN(X)", {"SIN", "(", "X", ")"}, 0}, TokenCase{"exp(x)", {}, 1},
                                           TokenCase{"e*E", {"e", "*", "E"}, 0},
                                           TokenCase{"  x +  y ", {"x", "+", "y"}, 0},
                                           TokenCase{"arcsinh(theta)", {"arcsinh", "(", "theta", ")"}, 0},
                                           TokenCase{"F1+x", {"F1", "+", "x"}, 0}, TokenCase{"si n", {}, 1}));

TEST(MathParserTest, EmptyVocabularyYieldsNothing)
{
    CMathParser parser;
    parser.SetText("x");
    EXPECT_EQ(parser.m_bNoVocabulary, 1);
    EXPECT_TRUE(parser.m_tokens.empty());
}

TEST(MathParserTest, CaseSensitiveMatchingIsExact)
{
    CMathParser parser;
    parser.m_vocabulary = {"sin", "x"};
    parser.SortVocabulary();
    parser.m_bCaseSensitive = 1;
    parser.SetText("SINx");
    EXPECT_EQ(parser.m_bError, 1);
    // The parser is reused, so its tokens must now come from the second text alone; they keep the
    // spelling of the input, SIN rather than sin.
    parser.m_bCaseSensitive = 0;
    parser.SetText("SINx");
    EXPECT_EQ(parser.m_tokens, (std::vector<std::string>{"SIN", "x"}));
}

} // namespace
