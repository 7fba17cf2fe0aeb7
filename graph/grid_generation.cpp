// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's generation from two value ranges and a span of air flows.
#include <string>

#include "engine/number_text.h"
#include "graph/grid_model.h"
#include "platform/number_text.h"

namespace kaldrix::graph {

namespace {

using platform::FieldNumber;
using platform::NumberText;

// A range as the generation uses it.
struct Span {
    double from = 0;
    double step = 1;
    int count = 0;
    double Value(int k) const { return from + k * step; }
};

}  // namespace

QString GeneratingStatus(double rows) {
    return QStringLiteral("Generating ") + NumberText(rows) + QStringLiteral(" rows.");
}

int RangeValueCount(double from, double to, double step, int limit) {
    if (!(step > 0) || !(to >= from)) return 0;
    // Counted by index: the tolerance keeps 70 + 10 x 0.1 = 71 within the range.
    const double last = std::floor((to - from) / step + 1e-9);
    if (!(last < limit)) return limit;  // also when the quotient is not finite
    return static_cast<int>(last) + 1;
}

// ---- B. Generate from ranges ----

void GridModel::Generate() {
    const platform::BusyScope busy(busy_);
    generated_ = true;
    Show(GridDisplay::Instructions, false);
    SetRowCount(0);
    if (!GenerateRows()) {
        // A generation that stops leaves the emptied grid, still marked as generated.
        emit gridReset();
        return;
    }
    currentRow_ = 1;
    currentColumn_ = 1;
    topRow_ = 1;
    CalculateGrid();  // which refreshes the view once
}

bool GridModel::GenerateRows() {
    const RangeType type1 = Range(1);
    const RangeType type2 = Range(2);
    if (type1 == type2) {
        program_.ShowMessage(platform::WindowMessage::SameRangeType);
        return false;
    }
    if (BoxText(GridBox::Range1From).isEmpty()) {
        program_.ShowMessage(platform::WindowMessage::NoRange1From);
        return false;
    }
    if (BoxText(GridBox::Range2From).isEmpty()) {
        program_.ShowMessage(platform::WindowMessage::NoRange2From);
        return false;
    }
    if (BoxText(GridBox::CfmFrom).isEmpty()) {
        program_.ShowMessage(platform::WindowMessage::NoCfmFrom);
        return false;
    }
    // An empty To is the From; a step beyond the span becomes the span, and then a step that is
    // not positive becomes 1.
    const auto span = [this](const RangeBoxes& boxes) {
        if (BoxText(boxes.to).isEmpty()) SetBoxText(boxes.to, BoxText(boxes.from));
        Span s;
        s.from = FieldNumber(BoxText(boxes.from));
        const double to = FieldNumber(BoxText(boxes.to));
        double step = FieldNumber(BoxText(boxes.step));
        if (step > to - s.from) {
            step = to - s.from;
            SetBoxText(boxes.step, NumberText(step));
        }
        if (step <= 0) {
            step = 1;
            SetBoxText(boxes.step, NumberText(step));
        }
        s.step = step;
        s.count = RangeValueCount(s.from, to, step, GridRowLimit + 1);
        return s;
    };
    const Span range1 = span(Range1Boxes);
    const Span range2 = span(Range2Boxes);
    const Span cfm = span(CfmBoxes);

    double perCfm = static_cast<double>(range1.count) * range2.count;
    if (perCfm > GenerationRowLimit) {
        perCfm = GenerationRowLimit;
        program_.ShowMessage(platform::WindowMessage::GenerationLimit, GenerationRowLimit);
    }
    const double total = perCfm * cfm.count;
    if (total > GridRowLimit) {
        program_.ShowMessage(platform::WindowMessage::GridRowLimit, GridRowLimit);
        return false;
    }
    lineGraph_.Clear();
    // The old chart goes too, without a word: a chart that shows draws the new rows when their
    // calculation ends.
    if (!chartPicture_.isNull()) {
        chartPicture_ = QImage();
        emit chartPictureChanged();
    }
    ShowStatus(GeneratingStatus(total));
    Show(GridDisplay::CfmPanel, false);

    // CFM outermost, range 1 in the middle, range 2 innermost; each CFM value takes the same
    // first pairs of values when the two ranges give more than the limit.
    const int blockRows = static_cast<int>(perCfm);
    rows_.assign(static_cast<std::size_t>(total), Row{});
    const auto column1 = static_cast<std::size_t>(type1);
    const auto column2 = static_cast<std::size_t>(type2);
    int r = 0;
    for (int c = 0; c < cfm.count; ++c) {
        const std::string cfmText = engine::FormatNumber(cfm.Value(c));
        for (int k = 0; k < blockRows; ++k) {
            Row& row = rows_[static_cast<std::size_t>(r)];
            ++r;
            row[0] = engine::FormatNumber(r);
            // The values in the program's units, as if typed.
            PutCell(row, static_cast<int>(column1),
                    engine::FormatNumber(range1.Value(k / range2.count)));
            PutCell(row, static_cast<int>(column2),
                    engine::FormatNumber(range2.Value(k % range2.count)));
            PutCell(row, CfmColumn, cfmText);
        }
    }
    return true;
}

}  // namespace kaldrix::graph
