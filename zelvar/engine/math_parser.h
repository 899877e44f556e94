// The tokenizer: splits a text into the longest words of a fixed vocabulary.
#pragma once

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
    std::vector<std::string> m_sorted;  // longest words first
};
