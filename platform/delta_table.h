// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process deltas' table of texts. Each deltas window fills its own; the grid/graph window
// keeps the one its Process Deltas showed last and prints from it. Columns 1 to 6 (the pairs of
// states), entries 0 to 11 per column. Reads outside the table give an empty text and writes
// outside it are ignored, so no caller can reach past column 6.

#include <QString>

#include <array>

namespace kaldrix::platform {

class DeltaTexts {
  public:
    static constexpr int FirstColumn = 1;
    static constexpr int LastColumn = 6;
    static constexpr int EntryCount = 12;

    enum Entry {
        // "888" for a computed column of the sequential order, the chosen state for every column
        // of the constant orders, empty otherwise: a column whose marker is its own number is
        // the hidden pair of a state with itself, and is not printed.
        Marker = 0,
        Heading = 1,
        Process = 2,  // the process description
        TotalTons = 3,
        SensibleTons = 4,
        LatentTons = 5,
        Ratio = 6,  // sensible to total
        Grains = 7,
        WaterLbPerHour = 8,
        WaterGalPerHour = 9,
        SensibleBtuh = 10,
        CfmPerTon = 11,
    };

    const QString& At(int column, int entry) const {
        static const QString empty;
        return Inside(column, entry) ? cells_[column - FirstColumn][entry] : empty;
    }
    void Set(int column, int entry, const QString& text) {
        if (Inside(column, entry)) cells_[column - FirstColumn][entry] = text;
    }
    void ClearColumn(int column) {
        for (int e = 0; e < EntryCount; ++e) Set(column, e, QString());
    }
    void Clear() {
        for (int c = FirstColumn; c <= LastColumn; ++c) ClearColumn(c);
    }
    // Whether a print shows the column: a column 1 to 6 whose marker differs from its number
    // (an empty marker differs from every number).
    bool Printed(int column) const {
        return Inside(column, Marker) && At(column, Marker) != QString::number(column);
    }

  private:
    static bool Inside(int column, int entry) {
        return column >= FirstColumn && column <= LastColumn && entry >= 0 && entry < EntryCount;
    }
    std::array<std::array<QString, EntryCount>, LastColumn - FirstColumn + 1> cells_{};
};

}  // namespace kaldrix::platform
