// The help page on entering functions names the functions and operators a
// person may type; each must be one the evaluator takes under that name.
#include "graph/plot/evaluator.h"
#include "graph/state/program_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string page_text(const std::string& page)
{
    std::ifstream in(std::string(PLOTWISE_HELP_SOURCES) + "/pages/" + page);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of the paragraph that starts with lead, tags and entities turned
// back into what the reader sees.
std::string paragraph(const std::string& html, const std::string& lead)
{
    const auto at = html.find("<p>" + lead);
    if (at == std::string::npos)
        return {};
    const auto start = at + 3 + lead.size();
    std::string text = html.substr(start, html.find("</p>", start) - start);
    text = std::regex_replace(text, std::regex("<[^>]*>"), "");
    text = std::regex_replace(text, std::regex("&lt;"), "<");
    text = std::regex_replace(text, std::regex("&gt;"), ">");
    text = std::regex_replace(text, std::regex("&amp;"), "&");
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The names of a list such as "abs, atn, cos (cosine) and the functions sinh
// with their inverses arcsinh": the last word of each item, remarks in
// parentheses left out.
std::vector<std::string> listed_names(std::string text)
{
    text = std::regex_replace(text, std::regex("\\([^)]*\\)"), "");
    text = std::regex_replace(text, std::regex(" and | with their inverses |\\."), ",");
    std::vector<std::string> names;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        std::smatch m;
        if (std::regex_search(item, m, std::regex("([a-z][a-z0-9_]*)\\s*$")))
            names.push_back(m[1]);
    }
    return names;
}

// True when the evaluator knows the text's names: a fault of the arithmetic
// (a root of a negative number) still shows the name was taken.
bool taken(const std::string& text)
{
    status_flags.eval_error = PX_main::False;
    double result = 0;
    return evaluate_point(text, result) != PX_eval::eval_syntax_failure;
}

class HelpNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        math_constants.pi = 4 * std::atan(1.0);
        math_constants.e = std::exp(1.0);
        plot_variables = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    }
    void TearDown() override { status_flags.eval_error = PX_main::False; }
    const std::string html = page_text("entering_functions.html");
};

} // namespace

TEST_F(HelpNames, EveryFunctionThePageNamesIsOneTheEvaluatorTakes)
{
    const auto names = listed_names(paragraph(html, "Functions of one argument include"));
    // The page lists all 34; far fewer means the list was not read.
    ASSERT_GE(names.size(), 30u) << "the page's list of functions was not found";
    for (const std::string& name : names)
        EXPECT_TRUE(taken(name + "(x)")) << "the help names \"" << name << "\", which the evaluator does not take";
    // The check itself can fail.
    EXPECT_FALSE(taken("arccotan(x)"));
}

TEST_F(HelpNames, EveryOperatorThePageNamesIsOneTheEvaluatorTakes)
{
    std::string text = paragraph(html, "Operators, from the lowest precedence up:");
    ASSERT_FALSE(text.empty()) << "the page's list of operators was not found";
    text = std::regex_replace(text, std::regex("\\(power\\)|the comparisons|the integer division|[().]"), " ");
    text = std::regex_replace(text, std::regex(" and "), ",");
    std::vector<std::string> operators;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        item = std::regex_replace(item, std::regex("^\\s+|\\s+$"), "");
        if (!item.empty())
            operators.push_back(item);
    }
    ASSERT_GE(operators.size(), 18u);
    for (const std::string& op : operators) {
        const std::string use = op == "not" ? "not 3" : op == "unary minus" ? "-3" : "3 " + op + " 2";
        EXPECT_TRUE(taken(use)) << "the help names the operator \"" << op << "\", which the evaluator does not take";
    }
}

TEST_F(HelpNames, ItsExamplesEvaluate)
{
    std::smatch m;
    int examples = 0;
    for (auto at = html.cbegin(); std::regex_search(at, html.cend(), m, std::regex("<code>([^<]*)</code>"));
         at = m.suffix().first) {
        std::string text = m[1];
        if (const auto eq = text.find('='); eq != std::string::npos)
            text = text.substr(eq + 1);
        EXPECT_TRUE(taken(text)) << m[1];
        ++examples;
    }
    EXPECT_GE(examples, 3);
}
