#pragma once
// Lays children out in a grid of equal cells (cellSize, `spacing` apart), every child sized to
// the cell. Cells fill from startCorner along startAxis: a row at a time (Horizontal) or a
// column at a time (Vertical). How many fit on a line:
//   Flexible: as many columns (rows) as the group's inner width (height) holds, at least 1;
//   FixedColumnCount / FixedRowCount: constraintCount (>= 1), the other count following from
//   the number of children.
// The block of used cells is placed in the group by the child alignment. Preferred width:
// padding plus constraintCount columns (FixedColumnCount), the columns that the row count
// needs (FixedRowCount), or ceil(sqrt(n)) columns (Flexible; minimum one column); preferred
// height: padding plus the rows needed at the group's current width.

#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size) { change(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 spacing) { change(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner corner) { change(startCorner_, corner); }
    StartAxis startAxis() const { return startAxis_; }
    void setStartAxis(StartAxis axis) { change(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint constraint) { change(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    /// Clamped to at least 1.
    void setConstraintCount(int count);

    void calculateLayoutInput(Axis axis) override;
    void setLayout(Axis axis) override;

private:
    /// Columns and rows available for n children at the current size.
    void cellCounts(int n, int& columns, int& rows) const;

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
