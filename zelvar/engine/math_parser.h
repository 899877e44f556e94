// The tokenizer: splits a text into the longest words of a fixed vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMathParser {
public:
    void SetText(std::string_view text);
    void Tokenize();
    void SortVocabulary();
    // 1 and the matched characters of the text when a vocabulary word begins it; else 0.
    int MatchToken(std::string_view text, std::string& out) const;

    int m_bCaseSensitive = 0;
    int m_bNoVocabulary = 0;
    int m_bError = 0;
    std::vector<std::string> m_tokens;
    std::vector<std::string> m_vocabulary;
    std::string m_strText;
    std::vector<std::string> m_sorted; // longest words first

private:
    // Positions in m_sorted of the words by their first letter, case folded, in sorted
    // order: matching tries only the words that can begin the text.
    std::array<std::uint16_t, 257> m_firstStart{};
    std::vector<std::uint16_t> m_byFirst;
};
