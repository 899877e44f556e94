/*
 * Cuts a text into vocabulary words by greedy longest match. SetText stores the text and runs
 * Tokenize, which takes one word after another off the front through MatchToken and skips the
 * blanks between them. MatchToken reads the index that SortVocabulary builds from m_vocabulary, so
 * SortVocabulary must run after the vocabulary changes and before a text is set. A place where no
 * word fits empties the token list and sets m_bError.
 */
#include "zelvar/engine/math_parser.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view TrimFront(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimFront(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// ASCII only: the user's locale must not change which words match.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Looks at the length of a alone, so b must be at least that long; MatchToken passes two views of
// equal length.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

} // namespace

void CMathParser::SetText(std::string_view text)
{
    m_strText.assign(text);
    Tokenize();
}

void CMathParser::Tokenize()
{
    m_bNoVocabulary = 0;
    m_tokens.clear();
    m_bError = 0;
    std::string_view rest = Trim(m_strText);
    if (m_vocabulary.empty()) {
        m_bNoVocabulary = 1;
        return;
    }
    std::string word;
    while (!rest.empty()) {
        if (!MatchToken(rest, word)) {
            m_tokens.clear();
            m_bError = 1;
            return;
        }
        m_tokens.push_back(word);
        // A match is never empty, as SortVocabulary leaves empty words out of the index, so each
        // round shortens rest and the loop ends.
        rest = TrimFront(rest.substr(word.size()));
    }
}

void CMathParser::SortVocabulary()
{
    // Longest first, so the first hit is the longest word; the order among equal
    // lengths does not matter because the matched characters come from the text.
    m_sorted = m_vocabulary;
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // Counted into buckets by first letter, each bucket keeping the longest-first order.
    auto first = [](const std::string& word) { return static_cast<unsigned char>(Lower(word[0])); };
    // Counts sit one place above their letter, so the running sum turns them into starts: with
    // sin, s and x, the s bucket runs from 0 to 2 and the x bucket from 2 to 3.
    m_firstStart.fill(0);
    for (const std::string& word : m_sorted)
        if (!word.empty())
            ++m_firstStart[first(word) + 1];
    for (size_t c = 1; c < m_firstStart.size(); ++c)
        m_firstStart[c] = static_cast<std::uint16_t>(m_firstStart[c] + m_firstStart[c - 1]);
    m_byFirst.assign(m_firstStart[256], 0);
    std::array<std::uint16_t, 256> next{};
    std::copy(m_firstStart.begin(), m_firstStart.begin() + 256, next.begin());
    for (size_t i = 0; i < m_sorted.size(); ++i)
        if (!m_sorted[i].empty())
            m_byFirst[next[first(m_sorted[i])]++] = static_cast<std::uint16_t>(i);
}

int CMathParser::MatchToken(std::string_view text, std::string& out) const
{
    out.clear();
    if (text.empty())
        return 0;
    const unsigned char first = static_cast<unsigned char>(Lower(text[0]));
    for (size_t k = m_firstStart[first]; k < m_firstStart[first + 1]; ++k) {
        const std::string& word = m_sorted[m_byFirst[k]];
        if (word.size() > text.size())
            continue;
        const std::string_view head = text.substr(0, word.size());
        // The buckets fold case even when matching is case sensitive, so the whole word is
        // compared here.
        const bool equal = m_bCaseSensitive ? head == word : EqualIgnoringCase(head, word);
        if (equal) {
            out.assign(head);
            return 1;
        }
    }
    return 0;
}
