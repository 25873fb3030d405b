#pragma once
// Column widths of a table view that show every title and value in the view's own font. The
// widths a table was designed with were chosen for a narrower face: they are scaled by the
// font's average character width, and a column is never narrower than its title or the widest
// value it holds (a very long value, such as a description, counts up to kLongValueCharacters).
//
// A width the user sets by dragging stays until the column's fitting width changes (a wider
// value, another font); then the program's width applies again. A change of the view's font or
// style fits the columns again.
//
// The view's model is a GridModel. Each distinct text is measured once in the view's font (the
// widths are kept until the font or the style changes), and a grid unchanged since the last fit
// is not looked at again, so that a fit costs a lookup per cell at most. The texts of a table the
// view is about to show can be measured ahead, a few milliseconds at a time while the program
// waits for the player (measureAhead).
#include <QObject>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QFontMetricsF;
class QTableView;

namespace folio {

class Grid;

// The average character width, in pixels, of the face the designed widths were chosen for.
inline constexpr int kDesignCharacterWidth = 5;
// How many average characters of one value a column widens for at most.
inline constexpr int kLongValueCharacters = 48;
// The longest stretch of measuring ahead between two looks at the player's input.
inline constexpr int kAheadSliceMs = 4;

// Kept by the view it fits (a child object of it).
class ColumnFit : public QObject {
    Q_OBJECT
public:
    ColumnFit(QTableView* view, std::vector<int> designWidths);

    // The view's fit, made with `designWidths` the first time (later calls keep the first
    // widths); it is applied at once.
    static void fit(QTableView* view, const std::vector<int>& designWidths);
    // Applies the view's fit again, when it has one (after its content changed).
    static void refit(QTableView* view);
    // Measures the texts of `grid`, which the view is to show, in the view's font, a slice of at
    // most kAheadSliceMs at a time from the event loop, so that the view's first fit with them
    // finds them measured. The view's fit is made with `designWidths` if it has none; nothing is
    // applied.
    static void measureAhead(QTableView* view, const std::vector<int>& designWidths, const Grid& grid);

    // Sets every column to its fitting width, but leaves a width the user set since the last
    // call while the column's fitting width stayed the same.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The width each column needs: its designed width scaled to the font, widened to its title and
    // to its values.
    std::vector<int> fittingWidths();
    // The width of a cell's text in the view's font, measured once.
    int textWidth(const std::string& cell, const QFontMetricsF& metrics);
    // One slice of the measuring ahead; the next one is queued while texts are left.
    void measureSomeAhead();

    QTableView* view_;
    std::vector<int> design_;
    std::vector<int> fitted_;          // the fitting width last set per column (-1: none yet)
    std::vector<int> needed_;          // the fitting widths of the grid at fittedRevision_
    std::uint64_t fittedRevision_ = 0; // 0: none (or the font changed since)
    std::unordered_map<std::string, int> widths_;
    std::vector<std::string> ahead_; // the texts still to measure ahead
    std::size_t aheadCells_ = 0;     // the cells of the table last measured ahead
};

} // namespace folio
