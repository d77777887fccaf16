#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

/// How many cells of `cell` fit in `space` with `gap` between them; at least 1.
int cellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    const float fit = std::floor((space + gap + 0.001f) / (cell + gap));
    return fit < 1.0f
               ? 1
               : (fit > static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(fit));
}

}  // namespace

void GridLayoutGroup::setConstraintCount(int count) {
    change(constraintCount_, std::max(count, 1));
}

void GridLayoutGroup::calculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) collectChildren();
    const int n = static_cast<int>(children_.size());
    const float pad = paddingAlong(axis);
    const float cell = axis == Axis::Horizontal ? cellSize_.x : cellSize_.y;
    const float gap = axis == Axis::Horizontal ? spacing_.x : spacing_.y;
    const auto span = [&](int cells) {
        return cells > 0 ? pad + cell * cells + gap * (cells - 1) : pad;
    };

    if (axis == Axis::Horizontal) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(n, constraintCount_);
        } else {
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
        if (n == 0) minColumns = preferredColumns = 0;
        setComputed(axis, {span(minColumns), span(preferredColumns), -1.0f});
        return;
    }
    int rows = 0;
    if (n > 0) {
        if (constraint_ == Constraint::FixedColumnCount) {
            rows = ceilDiv(n, constraintCount_);
        } else if (constraint_ == Constraint::FixedRowCount) {
            rows = constraintCount_;
        } else {
            rows = ceilDiv(n, cellsThatFit(ownSize(Axis::Horizontal) - padding().horizontal(),
                                           cellSize_.x, spacing_.x));
        }
    }
    setComputed(axis, {span(rows), span(rows), -1.0f});
}

void GridLayoutGroup::cellCounts(int n, int& columns, int& rows) const {
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = n > columns ? ceilDiv(n, columns) : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = n > rows ? ceilDiv(n, rows) : 1;
    } else {
        columns = cellsThatFit(ownSize(Axis::Horizontal) - padding().horizontal(), cellSize_.x,
                               spacing_.x);
        rows =
            cellsThatFit(ownSize(Axis::Vertical) - padding().vertical(), cellSize_.y, spacing_.y);
    }
}

void GridLayoutGroup::setLayout(Axis axis) {
    // Sizes on the first pass; the cell positions need both axes, so they wait for the second.
    if (axis == Axis::Horizontal) {
        for (RectTransform* child : children_)
            setChildAlongAxis(*child, Axis::Horizontal, 0.0f, cellSize_.x);
        return;
    }
    const int n = static_cast<int>(children_.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    cellCounts(n, columns, rows);

    const bool rowFirst = startAxis_ == StartAxis::Horizontal;
    const int perLine = rowFirst ? columns : rows;
    const int usedColumns =
        rowFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, ceilDiv(n, perLine));
    const int usedRows =
        rowFirst ? std::clamp(rows, 1, ceilDiv(n, perLine)) : std::clamp(rows, 1, n);
    const float requiredX = usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x;
    const float requiredY = usedRows * cellSize_.y + (usedRows - 1) * spacing_.y;
    const float startX = startOffset(Axis::Horizontal, requiredX);
    const float startY = startOffset(Axis::Vertical, requiredY);
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = rowFirst ? i % perLine : i / perLine;
        int row = rowFirst ? i / perLine : i % perLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform& child = *children_[static_cast<std::size_t>(i)];
        setChildAlongAxis(child, Axis::Horizontal, startX + (cellSize_.x + spacing_.x) * column,
                          cellSize_.x);
        setChildAlongAxis(child, Axis::Vertical, startY + (cellSize_.y + spacing_.y) * row,
                          cellSize_.y);
    }
}

}  // namespace engine
