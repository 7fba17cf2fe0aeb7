// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the published reference tables kept in tests/engine/data: one header line, then rows
// of comma-separated fields (a field in double quotes may hold commas).

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace kaldrix::engine::testing {

class CsvTable {
  public:
    explicit CsvTable(const std::string& fileName) {
        const std::string path = std::string(KALDRIX_ENGINE_TEST_DATA) + "/" + fileName;
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot open " + path);
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::string> fields = Split(line);
            if (header) {
                for (std::size_t i = 0; i < fields.size(); ++i) columns_[fields[i]] = i;
                header = false;
            } else {
                rows_.push_back(std::move(fields));
            }
        }
    }

    std::size_t size() const { return rows_.size(); }

    const std::string& Text(std::size_t row, const std::string& column) const {
        static const std::string empty;
        const auto found = columns_.find(column);
        if (found == columns_.end()) throw std::runtime_error("no column " + column);
        const auto& fields = rows_.at(row);
        return found->second < fields.size() ? fields[found->second] : empty;
    }
    bool Has(std::size_t row, const std::string& column) const {
        return !Text(row, column).empty();
    }
    double Number(std::size_t row, const std::string& column) const {
        return ParseLeadingNumber(Text(row, column));
    }

  private:
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (const char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        return fields;
    }

    std::map<std::string, std::size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// The unit of the last printed digit of a table value ("-55.94" -> 0.01, "2.0e7" -> 1e6).
inline double LastDigitUnit(const std::string& text) {
    const auto e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const auto point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    return std::pow(10.0, exponent - decimals);
}

}  // namespace kaldrix::engine::testing
